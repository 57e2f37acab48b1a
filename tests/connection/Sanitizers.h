#pragma once

// The thread sanitizer does not model robust mutexes: a mutex whose owner
// ended while holding it still counts as held by that owner, so taking it
// over (the abandoned case) is reported as a double lock. Tests of that case
// skip themselves in such builds.

#if defined(__SANITIZE_THREAD__)
#define ORVANTA_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANTA_TEST_THREAD_SANITIZER 1
#endif
#endif

#ifdef ORVANTA_TEST_THREAD_SANITIZER
#define ORVANTA_SKIP_ABANDONED_MUTEX_UNDER_TSAN()                                                                      \
    GTEST_SKIP() << "the thread sanitizer does not model abandoned robust mutexes"
#else
#define ORVANTA_SKIP_ABANDONED_MUTEX_UNDER_TSAN() static_cast<void>(0)
#endif
