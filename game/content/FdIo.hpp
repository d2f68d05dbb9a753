// FdIo.hpp -- whole writes and reads on a file descriptor, retried when a signal interrupts
// them: the atomic file writers and the pipes between the tools' processes use them.
#pragma once

#include <string>

namespace game {

// False when the descriptor takes no more (an error or a closed pipe).
bool WriteAll(int fd, const std::string& text);
// Everything up to the end of the stream.
std::string ReadAll(int fd);

}  // namespace game
