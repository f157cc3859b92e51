/*
 * Starts one Java VM for the whole test program and gives the tests their way into it: objects of
 * test classes, calls to static TestHosts methods, reference counts and the text the VM prints.
 * The global environment creates the VM, hands it to the platform code and registers the host
 * natives; the helpers then reach it through threadEnv. The VM's printing gathers in one locked
 * buffer, which the fixture empties before a test and searches after it.
 */
#include "tests/android/jvm.h"

#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/android/host_inbox.h"
#include "platform/android/jni_text.h"

namespace jvm_test {

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jvmtiEnv* g_jvmti = nullptr;

std::mutex g_outputMutex;
std::string g_output;

// Stands in for vfprintf inside the VM, on whichever thread prints. A message past 4095 characters
// is cut to fit the line, yet its full length is returned, as vfprintf would: one of 5000
// characters adds 4095 to the buffer and returns 5000.
jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
    char line[4096];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard lock(g_outputMutex);
    g_output += line;
    return n;
}

jint JNICALL countRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong, jlong*, jlong*,
                       jint, void* user) {
    auto* count = static_cast<RefCount*>(user);
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++count->locals;
    if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) ++count->globals;
    return 0;  // roots only: nothing reachable from them is visited
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::vector<JavaVMOption> options;
        const auto add = [&](const char* text, void* extra = nullptr) {
            options.push_back({const_cast<char*>(text), extra});
        };
        add("-Djava.class.path=" MYTHQUIZ_TEST_CLASSPATH);
        add("-Xcheck:jni");
        add("-Xmx64m");
        add("-XX:+UseSerialGC");
        add("-XX:TieredStopAtLevel=1");
        add("-XX:-UsePerfData");
        add("vfprintf", reinterpret_cast<void*>(&captureOutput));
        // JNI_FALSE makes the VM refuse to start on an option it does not know, instead of passing
        // over it.
        JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        platform::android::setJavaVM(g_vm);

        ASSERT_EQ(g_vm->GetEnv(reinterpret_cast<void**>(&g_jvmti), JVMTI_VERSION_1_2), JNI_OK);
        jvmtiCapabilities caps{};
        // The heap walk in countReferences needs this capability and fails without it.
        caps.can_tag_objects = 1;
        ASSERT_EQ(g_jvmti->AddCapabilities(&caps), JVMTI_ERROR_NONE);

        LocalRef<jclass> ours(g_env, g_env->FindClass(platform::android::kJavaClass));
        ASSERT_TRUE(ours) << "our Java class is not on the class path";
        // What JNI_OnLoad does when the device loads the library (app/android/library.cpp).
        ASSERT_TRUE(platform::android::registerHostNatives(g_env, ours.get()));
    }

    void TearDown() override {
        if (g_vm) g_vm->DestroyJavaVM();
        platform::android::setJavaVM(nullptr);
        g_vm = nullptr;
    }
};

jclass testHosts() {
    // Looked up once and held by a global reference: the local one ends with the lambda, and the
    // class has to outlast it for later calls.
    static jclass cls = [] {
        JNIEnv* e = platform::android::threadEnv();
        LocalRef<jclass> local(e, e->FindClass("org/mythquiz/test/TestHosts"));
        return static_cast<jclass>(e->NewGlobalRef(local.get()));
    }();
    return cls;
}

}  // namespace

JNIEnv* env() { return platform::android::threadEnv(); }

LocalRef<jobject> newObject(const char* className) {
    LocalRef<jclass> cls(env(), env()->FindClass(className));
    if (!cls) {
        // The failed lookup left an exception pending. ExceptionDescribe prints and clears it, so
        // the test fails here and not a second time in JvmTest::TearDown.
        env()->ExceptionDescribe();
        ADD_FAILURE() << "no class " << className;
        return {};
    }
    jmethodID init = env()->GetMethodID(cls.get(), "<init>", "()V");
    return {env(), env()->NewObject(cls.get(), init)};
}

std::string testHostsString(const char* method) {
    jmethodID m = env()->GetStaticMethodID(testHosts(), method, "()Ljava/lang/String;");
    LocalRef<jstring> s(env(), static_cast<jstring>(env()->CallStaticObjectMethod(testHosts(), m)));
    if (env()->ExceptionCheck()) {
        env()->ExceptionDescribe();
        ADD_FAILURE() << "TestHosts." << method << " threw";
        return {};
    }
    return platform::android::gameString(env(), s.get());
}

bool testHostsBool(const char* method) {
    jmethodID m = env()->GetStaticMethodID(testHosts(), method, "()Z");
    const bool value = env()->CallStaticBooleanMethod(testHosts(), m) == JNI_TRUE;
    if (env()->ExceptionCheck()) {
        env()->ExceptionDescribe();
        ADD_FAILURE() << "TestHosts." << method << " threw";
    }
    return value;
}

std::string takeCalls() { return testHostsString("takeCalls"); }

RefCount countReferences() {
    RefCount count;
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &countRoot;
    // With no start object the walk begins at the heap roots, which is where JNI references are
    // reported; countRoot adds them up in count.
    EXPECT_EQ(g_jvmti->FollowReferences(0, nullptr, nullptr, &callbacks, &count), JVMTI_ERROR_NONE);
    return count;
}

std::string takeVmOutput() {
    std::lock_guard lock(g_outputMutex);
    // Taking the text and emptying the buffer happen under one lock, so a line printed meanwhile
    // waits for the next take.
    return std::exchange(g_output, {});
}

void JvmTest::SetUp() {
    ASSERT_NE(g_env, nullptr) << "the VM did not start";
    // Drops what the VM's start or an earlier test left, so the checks see this test's output and
    // calls alone.
    takeVmOutput();
    takeCalls();
}

void JvmTest::TearDown() {
    EXPECT_FALSE(env()->ExceptionCheck()) << "an exception was left pending";
    if (env()->ExceptionCheck()) env()->ExceptionDescribe();
    const std::string out = takeVmOutput();
    // The warnings of -Xcheck:jni start with "WARNING in native method"; other output of the VM
    // may pass.
    EXPECT_EQ(out.find("in native method"), std::string::npos) << "the VM's JNI checks complained:\n" << out;
}

}  // namespace jvm_test

// Read by the address and leak sanitizers, where the program is built with them: the VM catches its own
// SIGSEGV (null checks, safepoints), and what it allocates for itself it keeps to its end. Everything else
// in these tests is still checked for leaks.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libzip.so\nleak:libz.so\n"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new jvm_test::JvmEnvironment);
    return RUN_ALL_TESTS();
}
