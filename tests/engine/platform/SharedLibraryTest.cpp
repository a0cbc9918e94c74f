/*
 * Opens shared libraries by name and binds their functions to typed pointers, checking that
 * success and failure show in the log, in error() and in the pointer itself.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include "engine/platform/PlatformLog.h"

namespace {

TEST(SharedLibraryTest, AMissingLibraryIsNamedInTheLogAndBindsNothing) {
    engine::PlatformLog::ScopedCapture log;
    engine::SharedLibrary absent = engine::SharedLibrary::Open("Test", "libwrapling-absent.so.1");
    EXPECT_FALSE(absent.isOpen());
    EXPECT_NE(absent.error().find("cannot load libwrapling-absent.so.1"), std::string::npos) << absent.error();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "cannot load libwrapling-absent.so.1"));
    double (*cosine)(double) = nullptr;
    // The process may well have a cos from elsewhere, so binding through a library that is not
    // open must fail and not find that one.
    EXPECT_FALSE(absent.Bind(cosine, "cos"));
    EXPECT_EQ(cosine, nullptr);
}

TEST(SharedLibraryTest, BindsTheLibrarysFunctionsAndNamesOneItLacks) {
    engine::PlatformLog::ScopedCapture log;
    engine::SharedLibrary maths = engine::SharedLibrary::Open("Test", "libm.so.6");
    ASSERT_TRUE(maths.isOpen()) << maths.error();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "loaded libm.so.6"));
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(maths.Bind(cosine, "cos")) << maths.error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    // A successful open and bind leave no error text, so the message checked below comes from the
    // failed Bind alone.
    EXPECT_TRUE(maths.error().empty());

    void (*missing)() = nullptr;
    EXPECT_FALSE(maths.Bind(missing, "wrapling_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(maths.error().find("libm.so.6 has no wrapling_no_such_function"), std::string::npos) << maths.error();
}

}  // namespace
