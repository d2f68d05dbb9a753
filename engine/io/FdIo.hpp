// FdIo.hpp -- whole writes and reads on a file descriptor, retried when a signal interrupts
// them: the atomic file writer, the analytics file and the pipes between the tools' processes use them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// False when the descriptor takes no more (an error or a closed pipe).
bool WriteAll(int fd, std::string_view text);
// Everything up to the end of the stream.
std::string ReadAll(int fd);

}  // namespace engine
