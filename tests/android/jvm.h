// The Java VM of the Android tests: one per test program (JNI allows no more), started before the first test
// with the test host classes and our own Java class on its class path and the VM's own JNI checks on
// (-Xcheck:jni). What the VM prints goes to a buffer that every test reads after it has run: the checks'
// complaints (a JNI call with an exception pending, one that should have checked for one) fail the test, as
// the device's CheckJNI would abort the app.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "platform/android/jni_env.h"

namespace jvm_test {

using platform::android::LocalRef;

JNIEnv* env();

// A new object of a test class ("org/mythquiz/test/TestHosts$Oppo") through its constructor without
// arguments.
LocalRef<jobject> newObject(const char* className);

// TestHosts' record of the calls that reached a host since the last take, one a line.
std::string takeCalls();
// A static method of TestHosts without arguments.
std::string testHostsString(const char* method);
bool testHostsBool(const char* method);

// Live JNI references, every thread's, as the VM counts them (a walk of its roots).
struct RefCount {
    long locals = 0, globals = 0;
};
RefCount countReferences();

// What the VM printed since the last take.
std::string takeVmOutput();

// Checks after every test that nothing is left pending on the thread and that the VM's JNI checks had nothing
// to say.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace jvm_test
