#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/platform/log.h"

namespace engine {

// A call to an object that may have gone by the time it is made: a screen closed
// before its popup answers, or before the host does. The target is held weakly;
// once it is destroyed the call only logs its purpose. An empty callback does nothing.
template <class... Args>
class WeakCallback {
public:
    WeakCallback() = default;

    // A member of `target`; what it returns is not used.
    template <class T, class Base, class R>
    WeakCallback(T* target, R (Base::*member)(Args...), const char* purpose)
        : WeakCallback(
              target, [member](T& t, Args... args) { (t.*member)(args...); }, purpose) {}

    // A function given the target, as `call(target, args...)`. A null target makes an empty callback.
    template <class T, class F, class = std::enable_if_t<std::is_invocable_v<F&, T&, Args...>>>
    WeakCallback(T* target, F call, const char* purpose) : m_purpose(purpose) {
        if (!target) return;
        m_call = [weak = WeakRef<T>(target), call = std::move(call)](Args... args) mutable {
            T* t = weak.get();
            if (t) call(*t, args...);
            return t != nullptr;
        };
    }

    explicit operator bool() const { return static_cast<bool>(m_call); }

    void operator()(Args... args) const {
        if (m_call && !m_call(args...)) log("%s dropped: its object has gone", m_purpose);
    }

private:
    // False when the target has gone.
    std::function<bool(Args...)> m_call;
    const char* m_purpose = "";
};

}  // namespace engine
