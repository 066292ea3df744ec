// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole process, as a user starts it: its wall time and peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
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

// valtrin-cli knacken as a whole process, as a user runs it, on `cases`
// ciphertexts, each the text nextCase() gives, written to `path`. With
// COMPARE_CLI set to another build's valtrin-cli, that one runs on each case
// right after, so that the machine's moods fall on both alike. Prints the
// median and the longest of each, the cases described as `what`.
inline void TimeKnacken(const char* cli, const std::string& what, int cases, const std::string& path,
                        const std::function<std::string()>& nextCase)
{
    const char* other = std::getenv("COMPARE_CLI");
    std::vector<double> ms, otherMs;
    for (int i = 0; i < cases; ++i) {
        std::ofstream(path) << nextCase() << '\n';
        ms.push_back(runProcess({cli, "knacken", path}, "/dev/null", "/dev/null").seconds * 1e3);
        if (other)
            otherMs.push_back(runProcess({other, "knacken", path}, "/dev/null", "/dev/null").seconds * 1e3);
    }
    const auto report = [](const std::string& who, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%s: median %.0f ms, longest %.0f ms\n", who.c_str(), v.empty() ? 0 : v[v.size() / 2],
                    v.empty() ? 0 : v.back());
    };
    report("valtrin-cli knacken, whole process, " + what, ms);
    if (other)
        report(std::string(other) + ", the same cases in turn", otherMs);
}
