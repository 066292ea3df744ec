// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole process, as a user starts it: its wall time and peak memory.
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct Measure {
    double seconds = 0;
    long peakKiB = 0;
    int status = 0;
};

// Runs argv with stdin from `in`, stdout to `out` and stderr to nothing.
inline Measure runProcess(const std::vector<std::string>& args, const std::string& in, const std::string& out)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fin = open(in.c_str(), O_RDONLY);
        const int fout = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fin, 0);
        dup2(fout, 1);
        dup2(open("/dev/null", O_WRONLY), 2);  // only the time is reported
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    Measure m;
    rusage usage{};
    wait4(pid, &m.status, 0, &usage);
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKiB = usage.ru_maxrss;
    return m;
}
