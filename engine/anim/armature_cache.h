#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class ArmatureData;
class Texture;

// The skeletal animations loaded so far, by armature name.
class ArmatureCache {
public:
    using Done = std::function<void(float progress)>;

    static ArmatureCache& instance();
    ~ArmatureCache();

    // Parses on a worker thread and finishes on the game thread: the atlas goes
    // to the sprite frames with its texture and the data is stored. done(1) is
    // called in a later frame, also when a file is missing or malformed, so a
    // chain of loads always moves on.
    void loadAsync(const std::string& image, const std::string& atlas, const std::string& exportJson,
                   Done done);
    // The same at once; false when the data, its texture or its atlas failed.
    bool loadSync(const std::string& image, const std::string& atlas, const std::string& exportJson);

    bool has(const std::string& name) const { return data_.count(name) != 0; }
    // Null when not loaded.
    std::shared_ptr<const ArmatureData> find(const std::string& name) const;
    void clear() { data_.clear(); }

private:
    struct Request {
        std::string image, atlas, exportJson;
        Done done;
    };
    struct Parsed {
        std::shared_ptr<const ArmatureData> data;
        std::string error;
    };

    ArmatureCache() = default;
    static Parsed parseFile(const std::string& exportJson);
    void finishAsync(unsigned worker, const Request& request, const Parsed& parsed);
    bool install(const Request& request, const Parsed& parsed, Texture* texture);

    std::map<std::string, std::shared_ptr<const ArmatureData>> data_;
    std::map<unsigned, std::thread> workers_;
    unsigned nextWorker_ = 0;
};

}  // namespace engine
