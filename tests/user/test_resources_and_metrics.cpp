// LoadString, DialogBox without templates, and the system metrics.
#include <cstring>
#include <ostream>

#include "user_fixture.h"

namespace glimra::testing {
namespace {

// Checks string loading, the failure answer of DialogBox and the system metrics on a test
// platform. The string tests take identifier and expected text from the module's own table, so
// they hold whatever its first string says, provided it is longer than two characters. Failures
// are armed for one service just before the call that should meet them. The metric cases run on a
// fixture that fixes the screen size before the platform is set up.
class Resources : public UserTest {
protected:
    // The first string of the module's own table.
    const STRINGRESOURCE& someString() { return platform_.platform().module()->strings[0]; }
};

TEST_F(Resources, LoadStringCopiesWhatFitsAndCountsIt) {
    const STRINGRESOURCE& s = someString();
    int length = static_cast<int>(std::strlen(s.text));
    // With a shorter string the three-byte buffer below would cut nothing off.
    ASSERT_GT(length, 2);
    char buffer[256];
    EXPECT_EQ(LoadString(instance(), s.id, buffer, sizeof buffer), length);
    EXPECT_STREQ(buffer, s.text);
    char small[3];
    // Three bytes hold two characters and the terminating zero, and the result counts only the
    // characters.
    EXPECT_EQ(LoadString(instance(), s.id, small, sizeof small), 2);
    EXPECT_EQ(std::string(small), std::string(s.text, 2));
}

TEST_F(Resources, LoadStringFailures) {
    char buffer[64] = "unchanged";
    EXPECT_EQ(LoadString(instance(), 0xFFFF, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadString(0x4444, someString().id, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadString(instance(), someString().id, buffer, 0), 0);
    platform_.failures().failNext(Service::LoadString);
    EXPECT_EQ(LoadString(instance(), someString().id, buffer, sizeof buffer), 0);
    // An armed failure is used up by one call, so the same request succeeds again.
    EXPECT_NE(LoadString(instance(), someString().id, buffer, sizeof buffer), 0);
}

TEST_F(Resources, DialogBoxWithoutATemplateAnswersMinusOne) {
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(9999), 0, nullptr), -1);
    platform_.failures().failNext(Service::DialogBox);
    EXPECT_EQ(DialogBox(instance(), MAKEINTRESOURCE(2003), 0, nullptr), -1);
}

struct MetricCase {
    int index;
    int value;
};

std::ostream& operator<<(std::ostream& out, const MetricCase& c) {
    return out << "metric " << c.index;
}

class Metrics : public UserTest, public ::testing::WithParamInterface<MetricCase> {
protected:
    Metrics() : UserTest(options()) {}
    // Static because it runs while the base class is still to be constructed, when no member of
    // the object may be used.
    static TestPlatformOptions options() {
        TestPlatformOptions o;
        o.width = 800;
        o.height = 600;
        return o;
    }
};

TEST_P(Metrics, Value) { EXPECT_EQ(GetSystemMetrics(GetParam().index), GetParam().value); }

// The first two values follow the 800 by 600 chosen in the fixture; the unknown index 9999 answers
// 0.
INSTANTIATE_TEST_SUITE_P(Windows31, Metrics,
                         ::testing::Values(MetricCase{SM_CXSCREEN, 800},
                                           MetricCase{SM_CYSCREEN, 600},
                                           MetricCase{SM_PENWINDOWS, 0}, MetricCase{SM_CXICON, 32},
                                           MetricCase{SM_CYCAPTION, 20},
                                           MetricCase{SM_CXVSCROLL, 17},
                                           MetricCase{SM_CXDOUBLECLK, 4}, MetricCase{9999, 0}));

}  // namespace
}  // namespace glimra::testing
