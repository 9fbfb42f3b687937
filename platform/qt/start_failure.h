#pragma once

#include <string>

namespace platform::qt {

// "brenvik-quilmera <problem>" and advice that works as typed: how to point
// the program, by its real path or installed name, at a display.
std::string NoDisplayMessage(const std::string& problem);

// While the window system starts: Qt's fatal message (it could not start)
// becomes a plain one naming the display, and the program ends with exit
// code 1 instead of aborting. Qt's other messages are held back till then.
void WatchStart();
// Puts Qt's message handler back and passes on what was held back.
void StartSucceeded();

}  // namespace platform::qt
