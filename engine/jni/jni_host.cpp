/*
 * Finds static Java methods by name and signature and calls them with string arguments converted
 * to the types the signature asks for. `find` checks the signature, gets the thread's environment,
 * then looks up class and method through two maps guarded by the mutex, and returns an object that
 * `call` later runs. Classes come from the adopted class loader when there is one, otherwise from
 * FindClass. The VM must be set before anything can be found. Java exceptions end here: they are
 * logged and cleared, and the caller sees null or false.
 */
#include "engine/jni/jni_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/jni/java_string.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// One found method: its class (a global reference the host keeps), the
// finding thread's environment and what its signature asks for.
class JniMethod : public HostBackend::Method {
public:
    JniMethod(JNIEnv* env, jclass owner, jmethodID id, std::string parameters, char result, std::string name)
        : env_(env),
          owner_(owner),
          id_(id),
          parameters_(std::move(parameters)),
          result_(result),
          name_(std::move(name)) {}

    bool call(const std::vector<HostString>& args) const;

private:
    bool convert(const std::vector<HostString>& args, std::vector<jvalue>& values,
                 std::vector<jobject>& made) const;

    // A JNIEnv is valid only on its own thread, so a method must be called on the thread that
    // found it; another thread does its own `find`, which the maps make cheap.
    JNIEnv* env_;
    // Borrowed from the host's class map and not deleted here. `forgetAll` releases it, so a
    // method found earlier must not be called after that.
    jclass owner_;
    jmethodID id_;
    std::string parameters_;  // one letter each: I, Z, or S for a string
    char result_;             // V or Z
    std::string name_;        // class.name(signature), for the log
};

// The parameter letters of a signature we can pass, or false.
bool parseSignature(const std::string& signature, std::string& parameters, char& result) {
    static const std::string kString = "Ljava/lang/String;";
    if (signature.empty() || signature[0] != '(') return false;
    std::size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        if (signature[i] == 'I' || signature[i] == 'Z') {
            parameters += signature[i++];
        } else if (signature.compare(i, kString.size(), kString) == 0) {
            parameters += 'S';
            i += kString.size();
        } else {
            return false;
        }
    }
    // Exactly one character may follow the closing bracket. For "(ILjava/lang/String;)V" the loop
    // stops at i = 20 of 22 characters, with "IS" collected and V as the result. Without a bracket
    // i reaches the full size and the test fails too.
    if (i + 2 != signature.size()) return false;
    result = signature[i + 1];
    return result == 'V' || result == 'Z';
}

bool parseInt(const std::string& text, jint& value) {
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test, because strtol then leaves `end` on the terminator as a full
    // parse would. The range test matters where long has 64 bits; where it has 32, errno reports
    // the overflow. "2147483648" is refused either way.
    if (text.empty() || *end != '\0' || errno != 0 || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<jint>(parsed);
    return true;
}

// On failure the references already created stay in `made`, and the caller must delete them
// whatever the result.
bool JniMethod::convert(const std::vector<HostString>& args, std::vector<jvalue>& values,
                        std::vector<jobject>& made) const {
    if (args.size() != parameters_.size()) {
        log("HostHelper: %s takes %zu arguments, not %zu", name_.c_str(), parameters_.size(), args.size());
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        jvalue value{};
        const std::string text = args[i].text().value_or("");
        if (parameters_[i] == 'S') {
            value.l = newJavaString(env_, args[i]);
            // A null reference is the right answer for a null string; for any other argument it
            // means the VM could not create one.
            if (!value.l && !args[i].isNull()) {
                log("HostHelper: no string for %s: %s", name_.c_str(), takePendingException(env_).c_str());
                return false;
            }
            made.push_back(value.l);
        } else if (parameters_[i] == 'Z') {
            // Any other text, such as "yes", passes as false without a log line.
            value.z = text == "true" || text == "1" ? JNI_TRUE : JNI_FALSE;
        } else if (!parseInt(text, value.i)) {
            log("HostHelper: argument %zu of %s is not a number: \"%s\"", i + 1, name_.c_str(), text.c_str());
            return false;
        }
        values.push_back(value);
    }
    return true;
}

bool JniMethod::call(const std::vector<HostString>& args) const {
    std::vector<jvalue> values;
    std::vector<jobject> made;
    bool answer = false;
    if (convert(args, values, made)) {
        if (result_ == 'Z')
            answer = env_->CallStaticBooleanMethodA(owner_, id_, values.data()) == JNI_TRUE;
        else
            env_->CallStaticVoidMethodA(owner_, id_, values.data());
    }
    // Deleting local references is among the few JNI calls allowed while an exception is pending,
    // so this can come before the exception is taken.
    for (jobject ref : made) {
        if (ref) env_->DeleteLocalRef(ref);
    }
    std::string thrown = takePendingException(env_);
    // The value returned by a call that threw means nothing, so `answer` counts only when no
    // exception was pending.
    if (thrown.empty()) return answer;
    log("HostHelper: %s threw %s", name_.c_str(), thrown.c_str());
    return false;
}

// Detaches a thread that this layer attached, when the thread ends.
struct AttachedThread {
    // Set only after this layer's own attach succeeds; on a thread the VM already knew it stays
    // null and the destructor leaves that thread attached.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

}  // namespace

JniHost& JniHost::instance() {
    static JniHost host;
    return host;
}

void JniHost::setVm(JavaVM* vm) {
    // The kept references belong to the old VM and can be released only through it, on a thread
    // attached to it. Setting the same VM again keeps everything found so far.
    if (vm_ && vm != vm_) {
        JNIEnv* e = nullptr;
        if (vm_->GetEnv(reinterpret_cast<void**>(&e), kVersion) == JNI_OK) forgetAll(e);
    }
    vm_ = vm;
}

bool JniHost::adoptClassLoaderOf(JNIEnv* e, const char* className) {
    jclass anchor = e->FindClass(className);
    jobject loader = nullptr;
    if (anchor) {
        // The class of a class object is java.lang.Class, which is where getClassLoader is
        // declared.
        jclass classClass = e->GetObjectClass(anchor);
        jmethodID getLoader = e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        loader = getLoader ? e->CallObjectMethod(anchor, getLoader) : nullptr;
        e->DeleteLocalRef(classClass);
        e->DeleteLocalRef(anchor);
    }
    // Taken before the next lookups, because most JNI calls are not allowed with an exception
    // pending, and a failed FindClass leaves one.
    std::string thrown = takePendingException(e);
    jclass loaderClass = loader ? e->GetObjectClass(loader) : nullptr;
    jmethodID loadClass =
        loaderClass ? e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    if (loaderClass) e->DeleteLocalRef(loaderClass);
    if (!loadClass) {
        // A class of the boot loader has none; FindClass sees those everywhere.
        if (loader) e->DeleteLocalRef(loader);
        if (thrown.empty()) thrown = takePendingException(e);
        log("HostHelper: no class loader of %s (%s); classes are found with FindClass", className,
            thrown.c_str());
        return false;
    }
    std::lock_guard lock(mutex_);
    if (loader_) e->DeleteGlobalRef(loader_);
    // The local reference ends with this native call, so a global one is kept. It also keeps the
    // loader's class loaded, which `loadClass_` needs to stay valid.
    loader_ = e->NewGlobalRef(loader);
    loadClass_ = loadClass;
    e->DeleteLocalRef(loader);
    return true;
}

void JniHost::forgetAll(JNIEnv* e) {
    std::lock_guard lock(mutex_);
    for (auto& [name, owner] : classes_) e->DeleteGlobalRef(owner);
    classes_.clear();
    // Method IDs are not references and need no release, but they hold only while their class is
    // loaded, so they are dropped together with the classes.
    methods_.clear();
    if (loader_) e->DeleteGlobalRef(loader_);
    loader_ = nullptr;
    loadClass_ = nullptr;
}

JNIEnv* JniHost::env() {
    if (!vm_) {
        log("HostHelper: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    if (state == JNI_OK) return env;
    // Its destructor runs when this thread ends. The early return above means a thread that is
    // already attached does not get this far.
    static thread_local AttachedThread attached;
    JavaVMAttachArgs args{kVersion, const_cast<char*>("game"), nullptr};
    // Only a detached thread can be helped by attaching; any other state, such as an unsupported
    // version, is refused.
    if (state != JNI_EDETACHED || vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        log("HostHelper: this thread cannot reach the Java VM");
        return nullptr;
    }
    attached.vm = vm_;
    return env;
}

jclass JniHost::loadClass(JNIEnv* e, const std::string& className) {
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard lock(mutex_);
        // A local reference taken under the lock keeps the loader alive for this call even if
        // another thread replaces or forgets `loader_` meanwhile. The Java call itself then runs
        // unlocked.
        loader = loader_ ? e->NewLocalRef(loader_) : nullptr;
        loadClass = loadClass_;
    }
    if (!loader) return e->FindClass(className.c_str());
    // ClassLoader.loadClass expects dots where FindClass expects slashes: "java/lang/Math" becomes
    // "java.lang.Math".
    std::string binaryName = className;
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    jstring name = e->NewStringUTF(binaryName.c_str());
    auto found = name ? static_cast<jclass>(e->CallObjectMethod(loader, loadClass, name)) : nullptr;
    if (name) e->DeleteLocalRef(name);
    e->DeleteLocalRef(loader);
    return found;
}

jclass JniHost::hostClass(JNIEnv* e, const std::string& className) {
    {
        std::lock_guard lock(mutex_);
        auto known = classes_.find(className);
        if (known != classes_.end()) return known->second;
    }
    // Loaded unlocked: a class's static initialiser may call back into us.
    jclass local = loadClass(e, className);
    // After a throw the returned reference cannot be relied on, so the exception is checked as
    // well. It is left pending for `find` to log.
    if (!local || e->ExceptionCheck()) {
        if (local) e->DeleteLocalRef(local);
        return nullptr;
    }
    auto global = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    std::lock_guard lock(mutex_);
    // The lock was released during loading, so two threads may both arrive here with the same
    // class. The first entry stays and both return it, so methods already holding that reference
    // remain valid.
    auto [kept, added] = classes_.emplace(className, global);
    if (!added) e->DeleteGlobalRef(global);  // another thread found it first
    return kept->second;
}

jmethodID JniHost::staticMethod(JNIEnv* e, jclass owner, const std::string& key,
                                const std::string& methodName, const std::string& signature) {
    {
        std::lock_guard lock(mutex_);
        auto known = methods_.find(key);
        if (known != methods_.end()) return known->second;
    }
    // Called unlocked because looking up a static method can run the class's static initialiser,
    // which may call back into the host. If two threads get here, both obtain the same ID and the
    // second emplace changes nothing.
    jmethodID id = e->GetStaticMethodID(owner, methodName.c_str(), signature.c_str());
    if (!id) return nullptr;
    std::lock_guard lock(mutex_);
    methods_.emplace(key, id);
    return id;
}

std::unique_ptr<HostBackend::Method> JniHost::find(const std::string& className,
                                                   const std::string& methodName,
                                                   const std::string& signature) {
    // Holds class, method and signature, so overloads get separate entries in the method map; the
    // log uses the same text.
    std::string name = className + "." + methodName + signature;
    std::string parameters;
    char result = 'V';
    // Checked before the VM is touched, so an unsupported signature neither attaches the thread
    // nor loads a class.
    if (!parseSignature(signature, parameters, result)) {
        log("HostHelper: cannot call %s: only int, boolean and String arguments", name.c_str());
        return nullptr;
    }
    JNIEnv* e = env();
    if (!e) return nullptr;
    jclass owner = hostClass(e, className);
    jmethodID id = owner ? staticMethod(e, owner, name, methodName, signature) : nullptr;
    if (!id) {
        // A failed class load and a failed method lookup both end here, and taking the exception
        // for the log also clears it for the thread's next JNI call.
        log("HostHelper: no static method %s (%s)", name.c_str(), takePendingException(e).c_str());
        return nullptr;
    }
    return std::make_unique<JniMethod>(e, owner, id, parameters, result, name);
}

bool JniHost::call(const Method& method, const std::vector<HostString>& args) {
    // The cast is unchecked, so `method` must be one that this class's `find` returned.
    return static_cast<const JniMethod&>(method).call(args);
}

}  // namespace engine
