#pragma once
// System calls refused from a point on, in a child process, as a file system refuses what it
// cannot do (a hard link on FAT, an owner or an extended attribute on exFAT), without mounting
// one. The refusal cannot be undone: it is for forked children only.
#include <cerrno>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

struct DeniedCall {
    long number; // SYS_...
    int err;     // what the call then fails with
};

// True when every call listed now fails with its error in this thread and those it starts.
inline bool DenyCalls(const std::vector<DeniedCall>& calls) {
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    std::vector<sock_filter> f;
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (const auto& c : calls) {
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(c.number), 0, 1));
        f.push_back(
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(c.err) & SECCOMP_RET_DATA)));
    }
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog program{static_cast<unsigned short>(f.size()), f.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// What a FAT or exFAT file system refuses.
inline const std::vector<DeniedCall> kNoHardLinks = {{SYS_link, EPERM}, {SYS_linkat, EPERM}};
inline std::vector<DeniedCall> NoOwnersOrAttributes() {
    std::vector<DeniedCall> calls = {
        {SYS_fchown, EPERM},         {SYS_fchownat, EPERM},          {SYS_chown, EPERM},
        {SYS_lchown, EPERM},         {SYS_fsetxattr, EOPNOTSUPP},    {SYS_setxattr, EOPNOTSUPP},
        {SYS_lsetxattr, EOPNOTSUPP}, {SYS_flistxattr, EOPNOTSUPP},   {SYS_listxattr, EOPNOTSUPP},
        {SYS_fgetxattr, EOPNOTSUPP}, {SYS_fremovexattr, EOPNOTSUPP}, {SYS_fchmod, EPERM},
        {SYS_fchmodat, EPERM},       {SYS_fallocate, EOPNOTSUPP}};
    calls.insert(calls.end(), kNoHardLinks.begin(), kNoHardLinks.end());
    return calls;
}
