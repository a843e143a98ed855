#pragma once
// Work run in a forked child, so that a test can stop it in ways a process cannot survive or
// should not share: a file-size limit of its own, SIGKILL while it writes, a user without
// privileges (the tests run as root, and root may write any file), an alarm against a hang.
#include "support/temp_dir.h"
#include "support/unprivileged.h"
#include "toolkit/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

// How a child ended.
struct ChildEnd {
    bool exited = false; // with code
    int code = -1;
    int signal = 0; // the signal that ended it, when it did not exit
};

// The child's exit codes for the work it ran.
enum ChildCode { ChildDone = 0, ChildInOutError = 1, ChildOtherError = 2 };

// Starts `work` in a child whose files may grow to `fileSizeLimit` bytes at most (SIGXFSZ
// ignored, so a write past it fails with EFBIG), or without a limit of its own when negative.
// The child never returns into the test: it leaves with a ChildCode.
inline pid_t StartChild(const std::function<void()>& work, long long fileSizeLimit = -1) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid > 0)
        return pid;
    int code = ChildDone;
    try {
        if (fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit lim{};
            ::getrlimit(RLIMIT_FSIZE, &lim);
            lim.rlim_cur = rlim_t(fileSizeLimit);
            if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
                ::_exit(ChildOtherError);
        }
        work();
    } catch (const EInOutError&) {
        code = ChildInOutError;
    } catch (...) {
        code = ChildOtherError;
    }
    ::_exit(code);
}

// How a child ended, from the status waitpid gave for it.
inline ChildEnd EndOf(int status) {
    ChildEnd end;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

inline ChildEnd WaitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return EndOf(status);
}

struct ChildOptions {
    bool unprivileged = false; // as the unprivileged user (support/unprivileged.h), for good
    unsigned alarmSeconds = 0; // SIGALRM ends the child after this long (0: never)
};

// How a child of RunChild ended and what it sent back: the text its work returned, or the
// message of the exception it raised (code ChildInOutError or ChildOtherError).
struct ChildReport {
    ChildEnd end;
    std::string text;
};

// Runs `work` in a child with the options given, waits for it and brings back its report. The
// child never returns into the test; one that cannot drop root exits with ChildCannotDrop. Only
// for work without windows: a forked child has none of the parent's threads, and Qt paints with
// a pool of them (a window test uses ScopedUnprivileged or PipeWatchdog instead).
inline constexpr int ChildCannotDrop = 3;
inline ChildReport RunChild(const std::function<std::string()>& work,
                            const ChildOptions& options = {}) {
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0) {
        ::close(fds[0]);
        if (options.alarmSeconds > 0)
            ::alarm(options.alarmSeconds);
        if (options.unprivileged && !DropRootForGood())
            ::_exit(ChildCannotDrop);
        int code = ChildDone;
        std::string text;
        try {
            text = work();
        } catch (const EInOutError& e) {
            code = ChildInOutError;
            text = e.Message;
        } catch (const Exception& e) {
            code = ChildOtherError;
            text = e.Message;
        } catch (...) {
            code = ChildOtherError;
        }
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        ::_exit(code);
    }
    ::close(fds[1]);
    ChildReport report;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        report.text.append(buf, size_t(n));
    }
    ::close(fds[0]);
    report.end = WaitChild(pid);
    return report;
}

// How a child of StepChild ended, and whether `look` had its moment before that.
struct SteppedChild {
    bool acted = false;
    ChildEnd end;
};

// Runs `work` in a child in short slices and calls `look` with the child's id while the child is
// stopped between two; once `look` answers true (having done to the child what it meant to:
// killed it, lowered one of its limits), the child runs on to its end unstopped. The child shares
// one CPU with the looking thread at the lowest priority, so that a fast write cannot run to its
// end between two looks. Gives up (SIGKILL) after a minute; `look` never comes when the child
// ends by itself first. `fileSizeLimit` as for StartChild.
inline SteppedChild StepChild(const std::function<void()>& work,
                              const std::function<bool(pid_t)>& look,
                              long long fileSizeLimit = -1) {
    cpu_set_t mine, one;
    const bool pinned = ::sched_getaffinity(0, sizeof mine, &mine) == 0;
    CPU_ZERO(&one);
    for (int c = 0; pinned && c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &mine)) {
            CPU_SET(c, &one);
            break;
        }
    if (pinned)
        ::sched_setaffinity(0, sizeof one, &one); // the child inherits it
    const pid_t pid = StartChild(
        [&work] {
            ::setpriority(PRIO_PROCESS, 0, 19);
            ::raise(SIGSTOP); // the first slice starts from the loop below
            work();
        },
        fileSizeLimit);
    SteppedChild result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool ended = false;
    while (!result.acted && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        while (::waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        if (!WIFSTOPPED(status)) {
            result.end = EndOf(status);
            ended = true;
            break;
        }
        result.acted = look(pid);
        ::kill(pid, SIGCONT);
        if (result.acted)
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        ::kill(pid, SIGSTOP);
    }
    if (!ended) {
        if (!result.acted)
            ::kill(pid, SIGKILL);
        result.end = WaitChild(pid);
    }
    if (pinned)
        ::sched_setaffinity(0, sizeof mine, &mine);
    return result;
}

// What KillWhileWriting saw.
struct KilledWrite {
    bool sawWrite = false; // a new file had begun to fill when the child was killed
    off_t bytesThen = 0;   // its size at that moment
    ChildEnd end;
};

// Runs `work` in a child (as StepChild does) and kills it with SIGKILL while it writes: once
// `dir` holds a new, non-empty file whose name begins with `prefix` (one that was not among
// `before`).
inline KilledWrite KillWhileWriting(const std::function<void()>& work, const TempDir& dir,
                                    const std::vector<std::string>& before,
                                    const std::string& prefix) {
    KilledWrite result;
    const SteppedChild stepped = StepChild(work, [&](pid_t pid) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path(), ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) != 0 ||
                std::find(before.begin(), before.end(), name) != before.end())
                continue;
            struct stat st;
            if (::stat(e.path().c_str(), &st) == 0 && st.st_size > 0) {
                ::kill(pid, SIGKILL);
                result.bytesThen = st.st_size;
                return true;
            }
        }
        return false;
    });
    result.sawWrite = stepped.acted;
    result.end = stepped.end;
    return result;
}
