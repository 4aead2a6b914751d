/*
 * Plays games in parallel through two layers of processes: runJobs forks the workers, and a worker
 * forks again through runForked for each job, so what a run changes or breaks stays in a throwaway
 * copy. Results travel up both layers as bytes in pipes, packed by encode and unpacked by decode.
 * The calling process only polls, collects and reaps. measureWeeks uses the one-run fork directly,
 * without workers, and carries its numbers home inside a RunResult.
 */
#include "pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace balance {

namespace {

// write may take only part of the bytes, or be interrupted by a signal, so this goes on until all
// n are out. False means the message may have been cut short.
bool writeAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Ends when the last write end is closed: true at end of file, false on a read error. What arrived
// before that stays in out.
bool readAll(int fd, std::string& out) {
  char buf[4096];
  for (;;) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return r == 0;
    out.append(buf, static_cast<size_t>(r));
  }
}

// A run's message: job, generation count, error length, error, generation results.
std::string encode(uint32_t job, const RunResult& r) {
  std::string m;
  const uint32_t head[3] = {job, static_cast<uint32_t>(r.generations.size()), static_cast<uint32_t>(r.error.size())};
  // The size counts what follows it, not its own 4 bytes: 12 for the head, then the error, then
  // the results. Those go as raw memory, so GenerationResult must stay trivially copyable; a
  // string or pointer inside it would mean nothing to another process.
  const uint32_t size = static_cast<uint32_t>(sizeof head + r.error.size() + r.generations.size() * sizeof(GenerationResult));
  m.append(reinterpret_cast<const char*>(&size), sizeof size);
  m.append(reinterpret_cast<const char*>(head), sizeof head);
  m += r.error;
  m.append(reinterpret_cast<const char*>(r.generations.data()), r.generations.size() * sizeof(GenerationResult));
  return m;
}

// Takes whole messages off the front of buf.
template <class F>
void decode(std::string& buf, F&& each) {
  size_t at = 0;
  while (buf.size() - at >= 4) {
    uint32_t size = 0;
    std::memcpy(&size, buf.data() + at, 4);
    // A message still incomplete waits in buf for the next read. With two whole messages of 100
    // bytes each and 30 bytes of a third, at stops at 200 and the erase leaves those 30.
    if (buf.size() - at - 4 < size) break;
    const char* p = buf.data() + at + 4;
    uint32_t head[3];
    std::memcpy(head, p, sizeof head);
    RunResult r;
    r.error.assign(p + sizeof head, head[2]);
    r.generations.resize(head[1]);
    std::memcpy(r.generations.data(), p + sizeof head + head[2], head[1] * sizeof(GenerationResult));
    each(head[0], std::move(r));
    at += 4 + size;
  }
  buf.erase(0, at);
}

// One run in a forked copy; what it played comes back through a pipe.
RunResult runForked(Simulator& booted, const std::function<RunResult(Simulator&)>& play) {
  int fds[2];
  if (::pipe(fds) != 0) return RunResult{{}, "no pipe"};
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return RunResult{{}, "no fork"};
  }
  if (pid == 0) {
    ::close(fds[0]);
    const std::string m = encode(0, play(booted));
    writeAll(fds[1], m.data(), m.size());
    ::_exit(0);  // no destructors: the copy's game simply goes away
  }
  ::close(fds[1]);
  std::string buf;
  // Reading comes before waiting: a child whose message outgrows the pipe blocks in write, and a
  // parent already waiting for its exit would hang with it.
  readAll(fds[0], buf);
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // This error stands unless a whole message came back, which then replaces it.
  RunResult out{{}, "the run crashed (signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0) + ")"};
  decode(buf, [&](uint32_t, RunResult r) { out = std::move(r); });
  return out;
}

}  // namespace

std::vector<RunResult> runJobs(Simulator& booted, const std::vector<Plan>& plans, const std::vector<Job>& jobs,
                               const WeekRise& rise, int workers,
                               const std::function<void(size_t, size_t)>& progress) {
  std::vector<RunResult> results(jobs.size());
  if (jobs.empty()) return results;
  // At least one worker, and none without a job: 8 workers for 3 jobs become 3.
  workers = std::max(1, std::min<int>(workers, static_cast<int>(jobs.size())));
  struct Worker {
    pid_t pid;
    int fd;
    std::string buf;
  };
  std::vector<Worker> ws;
  for (int k = 0; k < workers; ++k) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (auto& w : ws) ::close(w.fd);
      // Worker k takes every workers-th job; each run is a copy of this pristine worker.
      for (size_t j = static_cast<size_t>(k); j < jobs.size(); j += static_cast<size_t>(workers)) {
        const Job& job = jobs[j];
        // The worker never steps its own copy of the simulator, so its next job starts from the
        // same state. The whole plan list goes along because a plan with aims looks up the others
        // by name.
        RunResult r = runForked(booted, [&](Simulator& s) {
          return s.play(plans[static_cast<size_t>(job.plan)], job.generations, job.seed, rise, &plans);
        });
        const std::string m = encode(static_cast<uint32_t>(j), r);
        if (!writeAll(fds[1], m.data(), m.size())) break;
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    ws.push_back({pid, fds[0], {}});
  }
  size_t done = 0;
  std::vector<pollfd> pfds;
  while (true) {
    pfds.clear();
    for (auto& w : ws)
      if (w.fd >= 0) pfds.push_back({w.fd, POLLIN, 0});
    if (pfds.empty()) break;
    if (::poll(pfds.data(), pfds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (auto& w : ws) {
      if (w.fd < 0) continue;
      bool ready = false;
      for (auto& p : pfds)
        if (p.fd == w.fd && (p.revents & (POLLIN | POLLHUP | POLLERR))) ready = true;
      if (!ready) continue;
      char buf[8192];
      const ssize_t r = ::read(w.fd, buf, sizeof buf);
      if (r < 0 && errno == EINTR) continue;
      // End of file comes only after the worker's last bytes were read. The -1 keeps the entry for
      // waitpid but takes it out of polling, and the loop ends once no open one is left.
      if (r <= 0) {
        ::close(w.fd);
        w.fd = -1;
        continue;
      }
      w.buf.append(buf, static_cast<size_t>(r));
      // One read can hold several messages or end inside one, hence a buffer per worker. The job
      // number puts each result in its place, whichever worker finishes first.
      decode(w.buf, [&](uint32_t j, RunResult rr) {
        if (j < results.size()) results[j] = std::move(rr);
        ++done;
        if (progress) progress(done, jobs.size());
      });
    }
  }
  for (auto& w : ws) {
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  for (size_t j = 0; j < results.size(); ++j)
    if (results[j].generations.empty() && results[j].error.empty()) results[j].error = "the run never reported";
  return results;
}

WeekRise measureWeeks(Simulator& booted, int samples, int workers) {
  (void)workers;
  WeekRise rise;
  for (int a = 0; a < kActivities; ++a) {
    std::array<double, 3> sum{};
    for (int s = 0; s < samples; ++s) {
      std::array<double, 3> got{};
      RunResult r = runForked(booted, [&](Simulator& sim) {
        const auto w = sim.measureWeek(11 + a, 1000 + static_cast<uint64_t>(s));
        RunResult out;
        GenerationResult g;
        // The pipe format knows only RunResult, so the three needs ride in the first three stats;
        // the cast to int drops fractions.
        for (int n = 0; n < 3; ++n) g.stats[n] = static_cast<int>(w[n]);
        out.generations.push_back(g);
        return out;
      });
      if (!r.generations.empty())
        for (int n = 0; n < 3; ++n) got[n] = r.generations[0].stats[n];
      for (int n = 0; n < 3; ++n) sum[n] += got[n];
    }
    for (int n = 0; n < 3; ++n) rise.need[a][n] = sum[n] / samples;
  }
  return rise;
}

}  // namespace balance
