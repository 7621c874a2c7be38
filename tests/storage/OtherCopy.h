// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/StoredFiles.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Another copy of the program, in a process of its own, keeping its files in a
// folder until it is killed.
class OtherCopy {
public:
    explicit OtherCopy(const std::string& folder)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        child = fork();
        if (child == 0) {
            ::close(ready[0]);
            StoredFiles files(folder);
            const char held = files.InUseByAnotherCopy() ? 'n' : 'y';
            if (::write(ready[1], &held, 1) != 1)
                _exit(1);
            for (;;)
                pause();
        }
        ::close(ready[1]);
        char held = 'n';
        started = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~OtherCopy() { Kill(); }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    void Kill()
    {
        if (child <= 0)
            return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = 0;
    }
    bool started = false;

private:
    pid_t child = 0;
};

// The id of a process that has ended.
inline pid_t DeadPid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}
