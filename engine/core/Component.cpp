// Component.cpp -- accessors and the routines a component owns.
#include "engine/core/Component.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
Engine& Component::engine() const { return _gameObject->engine(); }
Scene& Component::scene() const { return _gameObject->scene(); }
void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_gameObject) _gameObject->scene().Track(*this);
}

bool Component::isActiveAndEnabled() const { return _enabled && !_destroyed && _gameObject->activeInHierarchy(); }

Scheduler::DelayAwaiter Component::Delay(int milliseconds) const { return engine().scheduler.Delay(milliseconds); }
Scheduler::DelayAwaiter Component::DelayFrame(int frames) const { return engine().scheduler.DelayFrame(frames); }

namespace {
void ReportEscaped(Engine& engine, const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        engine.log.Console(std::string("Unhandled exception in routine: ") + ex.what());
    } catch (...) {
        engine.log.Console("Unhandled exception in routine");
    }
}
}  // namespace

void Component::StartRoutine(Task<void> routine) {
    if (!routine.valid()) return;
    if (routine.done()) {
        if (routine.failed()) ReportEscaped(engine(), routine.exception());
        return;
    }
    if (_destroyed) return;  // dropping the task ends the routine without resuming it
    auto& p = routine.handle().promise();
    p.onDetachedDone = &Component::OnRoutineDone;
    p.detachedContext = this;
    _routines.push_back(std::move(routine));
}

void Component::OnRoutineDone(void* self, coro::coroutine_handle<> h) {
    auto* c = static_cast<Component*>(self);
    auto it = std::find_if(c->_routines.begin(), c->_routines.end(),
                           [h](const Task<void>& t) { return t.handle().address() == h.address(); });
    if (it == c->_routines.end()) return;
    if (it->failed()) ReportEscaped(c->engine(), it->exception());
    // Destroying the finished frame here is safe: it sits at its final suspension.
    c->_routines.erase(it);
}

void Component::StopAllRoutines() {
    // Destroy newest first: a routine started later may be waiting on one started earlier.
    while (!_routines.empty()) {
        Task<void> last = std::move(_routines.back());
        _routines.pop_back();
    }
}

}  // namespace engine
