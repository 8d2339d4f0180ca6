/*
 * Carries JSON messages both ways between the game and its host. Outgoing values are turned into a
 * JSON tree, printed as compact text and passed to a static host method. Incoming text is parsed,
 * and its group and method name pick a callback from one static handler list shared by the whole
 * program. The free functions are the entry points and own the JSON root of their message,
 * releasing it before they return.
 */
#include "MessageBridge.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/host_helper.h"
#include "engine/platform/log.h"

namespace {

constexpr const char* kHostClass = "org/game/host/HostMessenger";
constexpr const char* kHostMethod = "receiveNativeMessage";
constexpr const char* kHostSignature = "(Ljava/lang/String;)V";
constexpr const char* kLogTag = "MessageBridge";

// Returns a new reference that the caller must release or hand on. Members that cannot be
// converted are left out, key included; json_object_set_new takes over the reference of the
// others.
json_t* jsonFromMap(const engine::ValueMap& map) {
    json_t* object = json_object();
    for (const auto& [key, member] : map) {
        if (json_t* converted = MessageBridge::JsonFromValueTree(&member))
            json_object_set_new(object, key.c_str(), converted);
    }
    return object;
}

// Skipped elements leave no gap, so later ones move up: "a", an integer, "b" becomes ["a","b"].
json_t* jsonFromVector(const engine::ValueVector& vector) {
    json_t* array = json_array();
    for (const engine::Value& element : vector) {
        if (json_t* converted = MessageBridge::JsonFromValueTree(&element))
            json_array_append_new(array, converted);
    }
    return array;
}

}  // namespace

std::vector<BridgeHandler> MessageBridge::handlerList;

// Duplicates are not refused, but since dispatch stops at the first match, a second handler for
// the same pair stays silent until the first is removed.
void MessageBridge::AddHandler(const std::string& group, const std::string& name,
                               BridgeHandler::Callback callback) {
    engine::log("MessageBridge::AddHandler>>> groupName: %s,FunName: %s", group.c_str(), name.c_str());
    handlerList.emplace_back(group, name, std::move(callback));
}

void MessageBridge::RemoveHandlersInGroup(const std::string& group) {
    engine::log("MessageBridge::RemoveHandlersInGroup begin");
    engine::log("MessageBridge::RemoveHandlersInGroup groupName is %s", group.c_str());
    engine::log("MessageBridge::RemoveHandlersInGroup----handlerList Size %lu",
                static_cast<unsigned long>(handlerList.size()));
    std::erase_if(handlerList, [&](const BridgeHandler& h) { return h.group == group; });
    engine::log("MessageBridge::RemoveHandlersInGroup----handlerList Left Size %lu",
                static_cast<unsigned long>(handlerList.size()));
    engine::log("MessageBridge::RemoveHandlersInGroup end");
}

void MessageBridge::HandleMessage(json_t* groupJson, json_t* methodJson, std::string messageText) {
    engine::log("MessageBridge>>>>> HandleMessage,methodParams: %s", messageText.c_str());
    // A missing key arrives as null, which json_is_string also rejects, so an incomplete message
    // is dropped here.
    if (!json_is_string(groupJson) || !json_is_string(methodJson)) return;
    std::string group = json_string_value(groupJson);
    std::string method = json_string_value(methodJson);
    engine::log("MessageBridge>>>>> groupNameStr %s", group.c_str());
    engine::log("MessageBridge>>>>> methodNameStr %s", method.c_str());
    for (std::size_t i = 0; i < handlerList.size(); ++i) {
        const BridgeHandler& node = handlerList[i];
        engine::log("MessageBridge>>>>> i %d", static_cast<int>(i));
        engine::log("MessageBridge>>>>> GROUPNAME %s", node.group.c_str());
        engine::log("MessageBridge>>>>> METHODNAME %s", node.name.c_str());
        if (node.group == group && node.name == method) {
            engine::log("MessageBridge>>>>> begin %s", messageText.c_str());
            // The handler may register or remove handlers; keep it alive meanwhile.
            BridgeHandler::Callback callback = node.callback;
            // The handler receives the text of the whole message, not just its parameters, and has
            // to parse it itself.
            callback(messageText);
            // Leave at once: the callback may have changed the list, so node and the index can no
            // longer be relied on.
            return;
        }
    }
}

// The result is a new reference owned by the caller. An empty map or vector still converts, to {}
// or []; null means there is nothing to add.
json_t* MessageBridge::JsonFromValueTree(const engine::Value* value) {
    if (!value) return nullptr;
    switch (value->type()) {
        case engine::Value::Type::Map:
            return jsonFromMap(value->asMap());
        case engine::Value::Type::Vector:
            return jsonFromVector(value->asVector());
        case engine::Value::Type::String:
            return json_string(value->asString().c_str());
        default:
            return nullptr;
    }
}

void AddHandler(const std::string& group, const std::string& name, BridgeHandler::Callback callback) {
    MessageBridge::AddHandler(group, name, std::move(callback));
}

void RemoveHandlers(const std::string& group) { MessageBridge::RemoveHandlersInGroup(group); }

void SendHostMessage(const std::string& methodName, const engine::Value* params) {
    if (methodName.empty()) return;
    json_t* message = json_object();
    json_object_set_new(message, "calling_method_name", json_string(methodName.c_str()));
    if (params) {
        // Parameters that cannot be converted are left out, and the message still goes out with
        // its method name alone.
        if (json_t* converted = MessageBridge::JsonFromValueTree(params))
            json_object_set_new(message, "calling_method_params", converted);
    }
    engine::HostHelper& host = engine::HostHelper::instance();
    engine::HostHelper::MethodInfo method;
    if (host.findStaticMethod(method, kHostClass, kHostMethod, kHostSignature)) {
        char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
        if (text) {
            host.callStaticVoid(method, {engine::HostHelper::newHostString(text)});
            std::free(text);
        }
    }
    json_decref(message);
}

void ReceiveHostMessage(const engine::HostString& json) {
    std::string text = engine::HostHelper::toUtf8(json);
    json_error_t error;
    json_t* root = json_loads(text.c_str(), 0, &error);
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    // Both are borrowed from root, which therefore has to live until HandleMessage has returned.
    json_t* group = json_object_get(root, "to_group");
    json_t* method = json_object_get(root, "calling_method_name");
    MessageBridge::HandleMessage(group, method, text);
    engine::logTagged(kLogTag, "data");
    json_decref(root);
}
