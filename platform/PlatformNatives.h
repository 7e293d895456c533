#pragma once
// The native callbacks that the platform side's classes declare. They are exported under the names
// a platform's JNI lookup expects, and also registered by name when this program hosts the VM
// itself (PlatformSide.h), since a hosted VM does not search the program for them.
#include <jni.h>

extern "C" {

// com/ruvo/pay/JavaJni (JniAbout.cpp)
JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeLoginResult(JNIEnv* env, jobject caller, jint code);
JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetSavaData(JNIEnv* env, jobject caller, jint type, jstring data);
JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetRank(JNIEnv* env, jobject caller, jstring text);
JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetTime(JNIEnv* env, jobject caller, jstring text);
JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeGetGlobalData(JNIEnv* env, jobject caller, jstring text);
JNIEXPORT void JNICALL Java_com_ruvo_pay_JavaJni_nativeSavaDataRelult(JNIEnv* env, jobject caller);

// com/ruvo/ad/common/JniAdAbout (JniAdAbout.cpp)
JNIEXPORT void JNICALL Java_com_ruvo_ad_common_JniAdAbout_nativePlayRewardResult(JNIEnv* env, jobject caller, jint result);
JNIEXPORT void JNICALL Java_com_ruvo_ad_common_JniAdAbout_nativeRateGameResult(JNIEnv* env, jobject caller);

// com/ruvo/common/JniAbout (PlatformSide.cpp): the platform asks the program to end.
JNIEXPORT void JNICALL Java_com_ruvo_common_JniAbout_nativeGameExit(JNIEnv* env, jobject caller);
}
