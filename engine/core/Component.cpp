// Component.cpp -- accessors and the routines a component owns.
#include "engine/core/Component.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

// Keeps a component's running routines in a doubly linked list threaded through their own
// promises, so tracking one needs no extra node. StartRoutine takes the frame over from its Task
// and appends it; after that the frame is destroyed either by OnRoutineDone, when the routine
// finishes, or by StopAllRoutines, which this destructor calls. Both unlink first, because the
// links live inside the frame. The accessors go through the owning game object, so they need an
// attached component.
Component::~Component() { StopAllRoutines(); }

Transform& Component::transform() const { return _gameObject->transform(); }
Engine& Component::engine() const { return _gameObject->engine(); }
Scene& Component::scene() const { return _gameObject->scene(); }
void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Before Attach there is no object and so no scene to tell; the flag is only stored, and
    // Attach registers the component later.
    if (_gameObject) _gameObject->scene().Track(*this);
}

void Component::SetUpdating(bool value) {
    if (_updatePass == value) return;
    _updatePass = value;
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

namespace {
// The downcast holds because StartRoutine links only promises of Task<void>.
Task<void>::Handle HandleOf(detail::PromiseBase& p) {
    return Task<void>::Handle::from_promise(static_cast<detail::Promise<void>&>(p));
}
}  // namespace

void Component::StartRoutine(Task<void> routine) {
    if (!routine.valid()) return;
    // A routine that has already run to its end gets no completion callback, so its exception has
    // to be reported here.
    if (routine.done()) {
        if (routine.failed()) ReportEscaped(engine(), routine.exception());
        return;
    }
    if (_destroyed) return;  // dropping the task ends the routine without resuming it
    // Release gives up the Task's ownership, so from here the list is what keeps the frame
    // reachable for destruction.
    detail::PromiseBase& p = routine.Release().promise();
    p.onDetachedDone = &Component::OnRoutineDone;
    p.detachedContext = this;
    p.ownerPrev = _lastRoutine;
    p.ownerNext = nullptr;
    (_lastRoutine ? _lastRoutine->ownerNext : _firstRoutine) = &p;
    _lastRoutine = &p;
}

void Component::Unlink(detail::PromiseBase& p) {
    (p.ownerPrev ? p.ownerPrev->ownerNext : _firstRoutine) = p.ownerNext;
    (p.ownerNext ? p.ownerNext->ownerPrev : _lastRoutine) = p.ownerPrev;
    p.ownerPrev = p.ownerNext = nullptr;
    p.onDetachedDone = nullptr;
    p.detachedContext = nullptr;
}

void Component::OnRoutineDone(void* self, coro::coroutine_handle<> h) {
    auto* c = static_cast<Component*>(self);
    auto routine = Task<void>::Handle::from_address(h.address());
    detail::PromiseBase& p = routine.promise();
    c->Unlink(p);
    // The exception is held by the promise, so it is reported before the frame goes.
    if (p.exception) ReportEscaped(c->engine(), p.exception);
    // Destroying the finished frame here is safe: it sits at its final suspension.
    routine.destroy();
}

void Component::StopAllRoutines() {
    // Destroy newest first: a routine started later may be waiting on one started earlier.
    while (detail::PromiseBase* p = _lastRoutine) {
        Unlink(*p);
        HandleOf(*p).destroy();
    }
}

std::size_t Component::RunningRoutines() const {
    std::size_t n = 0;
    for (const detail::PromiseBase* p = _firstRoutine; p; p = p->ownerNext) ++n;
    return n;
}

}  // namespace engine
