#pragma once

#include <functional>
#include <string>

// Where the host's calls into the game arrive: JSON messages for the message
// bridge and events of the social plug-in. Each side registers its native
// entry here when it starts; until then nothing listens.
class HostInbox {
public:
    using MessageEntry = std::function<void(const std::string& json)>;
    // param is null when the plug-in sends none.
    using PluginEventEntry = std::function<void(int event, const char* param)>;

    static HostInbox& instance();

    void setMessageEntry(MessageEntry entry) { message_ = std::move(entry); }
    void setPluginEventEntry(PluginEventEntry entry) { pluginEvent_ = std::move(entry); }

    // False when no entry is registered; the caller decides what to say.
    bool deliverMessage(const std::string& json);
    bool deliverPluginEvent(int event, const char* param);

private:
    MessageEntry message_;
    PluginEventEntry pluginEvent_;
};
