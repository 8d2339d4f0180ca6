/*
 * Captures the text that game code sends through one static host method, so that a test can assert
 * on it. The constructor registers a handler that appends the first argument of every call to
 * texts, and the queries parse those strings again each time, so clearing texts between cases also
 * resets the counts.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/platform/host_helper.h"
#include "tests/json_value.h"

// Stands in for the host: keeps every message the game sends it.
class HostRecorder {
public:
    HostRecorder() {
        engine::HostHelper::instance().registerStaticMethod(
            "org/game/host/HostMessenger", "receiveNativeMessage", "(Ljava/lang/String;)V",
            [this](const engine::HostHelper::Arguments& args) {
                texts.push_back(args.empty() ? "" : args[0]);
            });
    }
    // The registered handler holds this, so an empty one has to take its place before the recorder
    // goes away.
    ~HostRecorder() {
        engine::HostHelper::instance().registerStaticMethod("org/game/host/HostMessenger",
                                                            "receiveNativeMessage", "(Ljava/lang/String;)V",
                                                            [](const auto&) {});
    }
    // An index past the end throws std::out_of_range.
    engine::Value message(std::size_t i) const { return testjson::parse(texts.at(i)); }
    engine::Value params(std::size_t i) const {
        engine::Value whole = message(i);
        // A message without this key yields a default Value, so count() passes over it.
        const engine::Value* p = whole.find("calling_method_params");
        return p ? *p : engine::Value();
    }
    // How many messages carried that eventcode (and info, when given).
    int count(const std::string& eventcode, const char* info = nullptr) const {
        int n = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            engine::Value p = params(i);
            if (p.stringAt("eventcode") == eventcode && (!info || p.stringAt("info") == info)) ++n;
        }
        return n;
    }

    std::vector<std::string> texts;
};
