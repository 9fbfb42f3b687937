#pragma once

#include <fstream>
#include <string>

// A process's peak resident memory (VmHWM) in KiB, or -1 where /proc does not
// tell: "self" for this process, or another's pid.
inline long PeakKiB(const std::string& process = "self")
{
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return -1;
}
