#pragma once

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/platform/host_helper.h"

// Stands in for the host: keeps every message the game sends it.
class HostRecorder {
public:
    HostRecorder() {
        engine::HostHelper::instance().registerStaticMethod(
            "org/game/host/HostMessenger", "receiveNativeMessage", "(Ljava/lang/String;)V",
            [this](const engine::HostHelper::Arguments& args) { texts.push_back(args.empty() ? "" : args[0]); });
    }
    ~HostRecorder() {
        engine::HostHelper::instance().registerStaticMethod("org/game/host/HostMessenger", "receiveNativeMessage",
                                                            "(Ljava/lang/String;)V", [](const auto&) {});
    }
    engine::Value message(std::size_t i) const { return engine::Value::parseJson(texts.at(i)).value_or(nullptr); }
    engine::Value params(std::size_t i) const {
        engine::Value whole = message(i);
        const engine::Value* p = whole.find("calling_method_params");
        return p ? *p : engine::Value();
    }

    std::vector<std::string> texts;
};
