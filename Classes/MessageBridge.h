#pragma once

#include <jansson.h>

#include <string>
#include <vector>

#include "BridgeHandler.h"
#include "engine/core/value.h"
#include "engine/platform/host_string.h"

// The JSON message transport between the game and its host application.
class MessageBridge {
public:
    static void AddHandler(const std::string& group, const std::string& name,
                           BridgeHandler::Callback callback);
    static void RemoveHandlersInGroup(const std::string& group);
    // Calls the first handler registered for the message's group and method.
    static void HandleMessage(json_t* groupJson, json_t* methodJson, std::string messageText);
    // Dictionaries, arrays and strings convert; anything else gives null.
    static json_t* JsonFromValueTree(const engine::Value* value);

    static const std::vector<BridgeHandler>& handlers() { return handlerList; }

private:
    static std::vector<BridgeHandler> handlerList;
};

void AddHandler(const std::string& group, const std::string& name, BridgeHandler::Callback callback);
void RemoveHandlers(const std::string& group);

// Sends one message to the host; an empty method name sends nothing.
void SendHostMessage(const std::string& methodName, const engine::Value* params);

// Every incoming message arrives here, on the game thread: the host's native
// entry (nativeCallHandler) converts the host string and calls it.
void ReceiveHostMessage(const engine::HostString& json);
