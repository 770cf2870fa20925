#pragma once
// Opening an address in the desktop's browser: the desktop's opener program, started with an
// argument list and no shell, so no character of the address is ever read as a command.
#include <string>

namespace host {

// Starts program with the address as its one argument and lets it run on its own. False, and
// nothing started, for an empty address, one that the program would read as an option, or a
// program that cannot be started.
bool OpenWithDesktop(const std::string& address, const std::string& program = "xdg-open");

}  // namespace host
