// Times whole processes: runs each command RUNS times with its standard
// input from a file and its standard output thrown away, interleaving the
// commands round by round so that a change in the machine's load touches
// all of them alike, and prints per command the medians of wall time, CPU
// time (user + system) and peak resident memory.
//
//   measure RUNS INPUT NAME CMD [ARG...] [-- NAME CMD [ARG...]]...
//
// Output, one line per command:  NAME WALL_S CPU_S PEAK_KB
// One untimed round runs first to warm the page cache. A command that
// exits with a status other than 0 fails the whole measurement.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string name;
  std::vector<char*> argv;  // null-terminated
  std::vector<double> wall;
  std::vector<double> cpu;
  std::vector<double> peak_kb;
};

struct Sample {
  double wall;
  double cpu;
  double peak_kb;
};

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "measure: %s\n", why.c_str());
  std::exit(1);
}

Sample run_once(const Command& command, const char* input) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) die(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    const int in = open(input, O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(127);
    close(in);
    close(out);
    execvp(command.argv[0], command.argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) die(std::string("wait4: ") + std::strerror(errno));
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    die(command.name + " (" + command.argv[0] + ") failed with status " + std::to_string(status));
  }
  return {wall.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss)};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("usage: measure RUNS INPUT NAME CMD [ARG...] [-- NAME CMD [ARG...]]...\n", stderr);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* input = argv[2];
  if (runs < 1) die("RUNS must be at least 1");

  std::vector<Command> commands;
  for (int i = 3; i < argc;) {
    Command command;
    command.name = argv[i++];
    while (i < argc && std::strcmp(argv[i], "--") != 0) command.argv.push_back(argv[i++]);
    if (command.argv.empty()) die("no command for " + command.name);
    command.argv.push_back(nullptr);
    commands.push_back(std::move(command));
    if (i < argc) ++i;  // the "--"
  }

  for (const Command& command : commands) run_once(command, input);
  for (int round = 0; round < runs; ++round) {
    for (Command& command : commands) {
      const Sample sample = run_once(command, input);
      command.wall.push_back(sample.wall);
      command.cpu.push_back(sample.cpu);
      command.peak_kb.push_back(sample.peak_kb);
    }
  }
  for (const Command& command : commands) {
    std::printf("%s %.4f %.4f %.0f\n", command.name.c_str(), median(command.wall),
                median(command.cpu), median(command.peak_kb));
  }
  return 0;
}
