#pragma once
// The platform's games service (on a phone: the store's player accounts). The game only signs
// the local player in on the title screen and hears yes or no; nothing else depends on it.
//
// An answer is always delivered on the main thread, either at once inside authenticate() or
// from the frame loop later. It may arrive after the screen that asked is gone, so a callback
// must not hold on to screen objects.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GamesService {
 public:
  virtual ~GamesService() = default;
  // Sets the service up with its default client configuration.
  virtual void initialize() = 0;
  // Makes this service the active social platform of the app.
  virtual void activate() = 0;
  // Asks the service to authenticate the local player; `done` receives true when signed in.
  virtual void authenticate(std::function<void(bool signedIn)> done) = 0;
};

// The desktop has no games service: every sign-in is answered "no" at once.
class DesktopGamesService : public GamesService {
 public:
  void initialize() override {}
  void activate() override {}
  void authenticate(std::function<void(bool)> done) override;
};

// For tests: counts what it was asked and holds the sign-in until the test answers.
class HeadlessGamesService : public GamesService {
 public:
  int initializeCalls = 0;
  int activateCalls = 0;
  int authenticateCalls = 0;
  void initialize() override { ++initializeCalls; }
  void activate() override { ++activateCalls; }
  void authenticate(std::function<void(bool)> done) override;
  size_t waiting() const { return waiting_.size(); }
  // Delivers the answer to every sign-in still waiting for one.
  void answer(bool signedIn);

 private:
  std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace engine
