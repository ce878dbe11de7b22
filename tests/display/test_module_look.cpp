// What a backend is handed of the module and of the clock: pushed by the platform, so that
// no backend ever asks the platform for them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "display/module_look.h"
#include "module.h"
#include "test_platform.h"

namespace glimra {
namespace {

TEST(ModuleLook, TheTitleIsTheDescriptionAfterTheSaverPrefix) {
    struct Case {
        const char* description;
        const char* title;
    };
    const Case cases[] = {
        {"SCRNSAVE : KT Glimra", "KT Glimra"},
        {"KT Glimra", "KT Glimra"},        // no prefix: the description as it stands
        {"SCRNSAVE :KT", "SCRNSAVE :KT"},  // the prefix is exact, blank included
        {"SCRNSAVE : ", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        const MODULEDEFINITION definition{"GLIMRA", c.description, 0x030A, 0, 0, nullptr, 0};
        const MODULERESOURCES resources{&definition, nullptr, 0, nullptr, 0, nullptr, 0};
        const ModuleLook look = LookOfModule(resources);
        EXPECT_EQ(look.title, c.title) << (c.description ? c.description : "(none)");
        EXPECT_FALSE(look.icon) << "a module without icons has none to show";
    }
    const MODULERESOURCES bare{nullptr, nullptr, 0, nullptr, 0, nullptr, 0};
    EXPECT_EQ(LookOfModule(bare).title, "");
}

// Keeps what it is handed, and reads the clock as a sleep would.
class HandedBackend final : public Backend {
public:
    int screenWidth() const override { return 16; }
    int screenHeight() const override { return 16; }
    void collectInput(std::uint32_t, InputSink&) override {}
    void moduleLoaded(const ModuleLook& handed) override { look = handed; }
    std::uint32_t clockReads() const { return clock().hostNow(); }
    std::optional<ModuleLook> look;
};

TEST(ModuleLook, ThePlatformHandsTheBackendItsClockAndTheLoadedModulesLook) {
    testing::TestPlatform test(std::make_unique<HandedBackend>(), {.startTick = 4321});
    HandedBackend& backend = test.backend<HandedBackend>();
    // The virtual clock's host time is the counter.
    EXPECT_EQ(backend.clockReads(), 4321u);
    ASSERT_TRUE(backend.look.has_value()) << "the test platform loads the module";
    EXPECT_EQ(backend.look->title, "KT Glimra");
    EXPECT_TRUE(backend.look->icon.has_value());
}

TEST(ModuleLook, ABackendWithoutAPlatformHasNoClockToRead) {
    HandedBackend backend;
    EXPECT_THROW(backend.clockReads(), std::logic_error);
}

}  // namespace
}  // namespace glimra
