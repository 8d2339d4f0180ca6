#pragma once

#include <string>

// One user of the social service: the player or a friend.
struct FB_USERINFO {
    long long id = 0;  // 0 when the answer had none
    std::string name;
};
