/*
 * Answers sign-in requests: the desktop service calls back with false before authenticate returns,
 * while the headless one queues callbacks until answer() gives them all the same result, in the
 * order they asked.
 */
#include "platform/games/games_service.h"

#include "platform/services/devlog.h"

namespace engine {

void DesktopGamesService::authenticate(std::function<void(bool)> done) {
  devLog("games service: none on the desktop, the sign-in is answered no");
  if (done) done(false);
}

void HeadlessGamesService::authenticate(std::function<void(bool)> done) {
  ++authenticateCalls;
  if (done) waiting_.push_back(std::move(done));
}

void HeadlessGamesService::answer(bool signedIn) {
  // Taken out first: an answer may ask again.
  auto callbacks = std::move(waiting_);
  waiting_.clear();
  for (auto& cb : callbacks) cb(signedIn);
}

}  // namespace engine
