// EventRecorder.hpp -- writes down the name of every event raised on the four channels, in the
// order they are raised. Subscribed before any scene exists, its callback is the first of every
// list, so an event is noted before any listener can raise another.
#pragma once

#include <string>
#include <vector>

namespace game {

class GameContent;

class EventRecorder {
public:
    void Attach(GameContent& content);
    void Detach();
    const std::vector<std::string>& Events() const { return _events; }
    bool Saw(const std::string& name) const;
    void Clear() { _events.clear(); }

private:
    GameContent* _content = nullptr;
    std::vector<std::string> _events;
};

}  // namespace game
