#include "platform/Coroutine.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace platform {

namespace detail {

// One started sequence: its outermost coroutine, the innermost one that waits,
// and what it waits for.
struct CoroutineTask {
    enum class Wait { None, Frame, Until, Seconds };

    CoroutineId id;
    WeakLife owner;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;  // the coroutine to resume (root or a nested one)
    Wait wait = Wait::None;
    std::function<bool()> condition;
    double remaining = 0;          // seconds left of a Seconds wait
    std::uint64_t since = 0;       // frame in which the wait began
    bool running = false;          // inside resume() right now
    bool stopRequested = false;    // stopped while running: ends at its next wait
    bool ended = false;            // frame destroyed; swept from the list later
};

}  // namespace detail

namespace {

// Timers compare with a little slack so that six frames of 1/60 s make 0.1 s.

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// ---- Coroutine ----------------------------------------------------------------

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (_handle) _handle.destroy();
}

void Coroutine::promise_type::WaitAwaiter::await_suspend(Handle self) noexcept {
    detail::CoroutineTask* task = self.promise().task;
    if (!task) return;  // cannot happen: only a runner resumes sequences
    task->leaf = self;
    task->wait = kind == 0   ? detail::CoroutineTask::Wait::Frame
                 : kind == 1 ? detail::CoroutineTask::Wait::Until
                             : detail::CoroutineTask::Wait::Seconds;
    task->condition = std::move(condition);
    task->remaining = seconds;
}

std::coroutine_handle<> Coroutine::promise_type::NestedAwaiter::await_suspend(Handle self) noexcept {
    promise_type& inner = child.promise();
    inner.task = self.promise().task;
    inner.continuation = self;
    return child;  // run the nested sequence now, in this frame
}

void Coroutine::promise_type::NestedAwaiter::await_resume() {
    if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

// ---- CoroutineRunner ----------------------------------------------------------

CoroutineRunner::CoroutineRunner() = default;

CoroutineRunner::~CoroutineRunner() {
    _closing = true;  // frames destroyed here may try to start new sequences
    ++_ticking;  // no sweeping while the frames are destroyed
    for (size_t i = 0; i < _tasks.size(); ++i) EndTask(*_tasks[i]);
    --_ticking;
}

CoroutineId CoroutineRunner::Start(WeakLife owner, Coroutine sequence) {
    if (!sequence.Valid() || _closing) return {};
    if (!IsAlive(owner)) {
        Log::Warning("A timed sequence was started for an owner that no longer exists; it does not run.");
        return {};
    }
    auto task = std::make_unique<detail::CoroutineTask>();
    task->id = CoroutineId{++_nextId};
    task->owner = std::move(owner);
    task->root = std::exchange(sequence._handle, {});
    task->root.promise().task = task.get();
    detail::CoroutineTask* raw = task.get();
    _tasks.push_back(std::move(task));
    Resume(*raw);
    const CoroutineId id = raw->id;
    if (_ticking == 0) std::erase_if(_tasks, [](const auto& t) { return t->ended; });
    return id;
}

bool CoroutineRunner::Stop(CoroutineId id) {
    detail::CoroutineTask* task = Find(id);
    if (!task || task->ended || task->stopRequested) return false;
    if (task->running) {
        task->stopRequested = true;
    } else {
        EndTask(*task);
        if (_ticking == 0) std::erase_if(_tasks, [](const auto& t) { return t->ended; });
    }
    return true;
}

void CoroutineRunner::StopAll(const WeakLife& owner) {
    ++_ticking;  // keep indices stable while frames are destroyed
    for (size_t i = 0; i < _tasks.size(); ++i) {
        detail::CoroutineTask& task = *_tasks[i];
        if (task.ended || task.owner != owner) continue;
        if (task.running)
            task.stopRequested = true;
        else
            EndTask(task);
    }
    --_ticking;
    if (_ticking == 0) std::erase_if(_tasks, [](const auto& t) { return t->ended; });
}

void CoroutineRunner::Tick(float dt) {
    if (_ticking > 0) {
        Log::Error("CoroutineRunner::Tick called from inside a timed sequence; tick the runner once per frame only.");
        return;
    }
    ++_ticks;
    ++_ticking;
    const std::uint64_t frame = CurrentFrame();
    const size_t count = _tasks.size();  // sequences started during this tick wait for the next
    for (size_t i = 0; i < count; ++i) {
        detail::CoroutineTask& task = *_tasks[i];
        if (task.ended) continue;
        if (!IsAlive(task.owner)) {
            EndTask(task);
            continue;
        }
        if (task.since >= frame) continue;  // its wait began in this frame
        bool ready = false;
        switch (task.wait) {
            case detail::CoroutineTask::Wait::None:
            case detail::CoroutineTask::Wait::Frame:
                ready = true;
                break;
            case detail::CoroutineTask::Wait::Seconds:
                task.remaining -= dt;
                ready = task.remaining <= kTimeEpsilon;
                break;
            case detail::CoroutineTask::Wait::Until:
                try {
                    ready = !task.condition || task.condition();
                } catch (...) {
                    Log::Error("Timed sequence " + std::to_string(task.id.value) +
                               " ended: its wait condition threw: " + Describe(std::current_exception()));
                    EndTask(task);
                    continue;
                }
                break;
        }
        if (ready && !task.ended) Resume(task);
    }
    --_ticking;
    std::erase_if(_tasks, [](const auto& t) { return t->ended; });
}

bool CoroutineRunner::IsRunning(CoroutineId id) const {
    const detail::CoroutineTask* task = Find(id);
    return task && !task->ended && !task->stopRequested;
}

size_t CoroutineRunner::Count() const {
    return static_cast<size_t>(std::count_if(_tasks.begin(), _tasks.end(),
                                             [](const auto& t) { return !t->ended && !t->stopRequested; }));
}

void CoroutineRunner::Resume(detail::CoroutineTask& task) {
    std::coroutine_handle<> next = task.leaf ? task.leaf : std::coroutine_handle<>(task.root);
    task.leaf = {};
    task.wait = detail::CoroutineTask::Wait::None;
    auto finishedCondition = std::move(task.condition);  // destroyed after the resume, not during it
    task.condition = nullptr;
    task.running = true;
    next.resume();
    task.running = false;
    if (task.root.done()) {
        if (task.root.promise().exception)
            Log::Error("Timed sequence " + std::to_string(task.id.value) +
                       " ended by an exception: " + Describe(task.root.promise().exception));
        EndTask(task);
        return;
    }
    if (task.stopRequested) {
        EndTask(task);
        return;
    }
    task.since = CurrentFrame();
}

void CoroutineRunner::EndTask(detail::CoroutineTask& task) {
    if (task.ended || task.running) return;
    task.ended = true;
    auto root = std::exchange(task.root, {});
    task.leaf = {};
    auto condition = std::move(task.condition);
    task.condition = nullptr;
    // Destroying the outermost frame destroys the nested ones it awaits.
    if (root) root.destroy();
}

detail::CoroutineTask* CoroutineRunner::Find(CoroutineId id) const {
    if (!id) return nullptr;
    auto it = std::lower_bound(_tasks.begin(), _tasks.end(), id.value,
                               [](const auto& t, std::uint64_t v) { return t->id.value < v; });
    return it != _tasks.end() && (*it)->id == id ? it->get() : nullptr;
}

}  // namespace platform
