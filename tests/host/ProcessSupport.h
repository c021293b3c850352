#pragma once

// Processes for the host's concurrency and crash tests: several started at one moment behind a barrier,
// run as the built orx (exec'd directly, no shell) or as a function in a forked child, each with its exit
// code and standard error; and orx under a file-size limit, as on a full disk.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace host_test {

struct Outcome {
    int exitCode = -1; // -1 when the process did not exit by itself
    std::string err;
};

// One process of a start together: the arguments of orx, or a function run in the forked child whose
// result is its exit code.
struct Launch {
    std::vector<std::string> orxArguments;
    std::function<int()> child;
};

namespace detail {

inline std::string slurp(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

// In the child: standard output to /dev/null, standard error to `errPath`.
inline void redirect(const std::string& errPath) {
    const int null = ::open("/dev/null", O_RDWR);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
}

[[noreturn]] inline void execOrx(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::string program = ORX_BINARY;
    argv.push_back(&program[0]);
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) {
        argv.push_back(&a[0]);
    }
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

inline int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace detail

inline Outcome outcomeOf(pid_t pid, const std::string& errPath);

// Starts every launch in a process of its own; they all wait on one pipe until the last is forked, so they
// set out at the same moment. The outcomes in launch order. No SQLite connection may be open here.
inline std::vector<Outcome> runTogether(const std::vector<Launch>& launches, const std::string& scratch) {
    int barrier[2];
    if (::pipe(barrier) != 0) {
        return {};
    }
    std::vector<pid_t> pids;
    for (std::size_t i = 0; i < launches.size(); ++i) {
        const std::string errPath = scratch + "err" + std::to_string(i) + ".txt";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(barrier[1]);
            detail::redirect(errPath);
            char byte = 0;
            // Returns at end of file, when the parent closes its end.
            (void)!::read(barrier[0], &byte, 1);
            ::close(barrier[0]);
            if (!launches[i].orxArguments.empty()) {
                detail::execOrx(launches[i].orxArguments);
            }
            ::_exit(launches[i].child());
        }
        pids.push_back(pid);
    }
    ::close(barrier[0]);
    ::close(barrier[1]);
    std::vector<Outcome> outcomes;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        outcomes.push_back(outcomeOf(pids[i], scratch + "err" + std::to_string(i) + ".txt"));
    }
    return outcomes;
}

// Waits for the process and reads its standard error.
inline Outcome outcomeOf(pid_t pid, const std::string& errPath) {
    Outcome outcome;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        outcome.exitCode = detail::exitCodeOf(status);
    }
    outcome.err = detail::slurp(errPath);
    return outcome;
}

// Starts orx in the background (standard error to `errPath`), `prepare` run in the child first; its
// process id.
inline pid_t startOrx(const std::vector<std::string>& arguments, const std::string& errPath,
                      const std::function<void()>& prepare = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        detail::redirect(errPath);
        if (prepare) {
            prepare();
        }
        detail::execOrx(arguments);
    }
    return pid;
}

// Runs orx with every file it writes limited to `bytes`, as on a full disk (a write beyond fails with
// EFBIG instead of raising SIGXFSZ).
inline Outcome runOrxWithFileLimit(const std::vector<std::string>& arguments, rlim_t bytes,
                                   const std::string& scratch) {
    const std::string errPath = scratch + "err-limited.txt";
    return outcomeOf(startOrx(arguments, errPath,
                              [bytes] {
                                  ::signal(SIGXFSZ, SIG_IGN);
                                  const rlimit limit{bytes, bytes};
                                  ::setrlimit(RLIMIT_FSIZE, &limit);
                              }),
                     errPath);
}

// Runs orx as the unprivileged user `uid` when this process is root (whom no file permission stops), as
// itself otherwise; for tests of files that cannot be written.
inline Outcome runOrxUnprivileged(const std::vector<std::string>& arguments, uid_t uid,
                                  const std::string& scratch) {
    const std::string errPath = scratch + "err-unprivileged.txt";
    return outcomeOf(startOrx(arguments, errPath,
                              [uid] {
                                  if (::geteuid() == 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) {
                                      ::_exit(126);
                                  }
                              }),
                     errPath);
}

} // namespace host_test
