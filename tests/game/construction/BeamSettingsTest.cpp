/*
 * Writes small JSON files to a temporary folder, loads them as beam settings, and checks the
 * resulting values together with the log lines. Loading starts from the built-in values of the
 * given kind and replaces what the file states correctly. A mistake costs one log line and leaves
 * the built-in value in place, so a bad file still yields usable settings.
 */
#include "game/construction/BeamSettings.h"
#include "engine/platform/IO.h"
#include "engine/platform/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(BeamSettingsTest, AFileOverridesTheDefaultsItGetsRight) {
    test::TempDir dir;
    const std::string path = dir.path + "/iron.json";
    ASSERT_TRUE(IO::CrtFile(path, R"({"breakForce": 700, "costValuePer1unit": 90, "color": [0.5, 0.5, 0.5, 1],
                                      "textureScale": [2, -1], "texture": "wood"})"));
    LogCapture log;
    BeamSettings s = BeamSettings::Load(path, BeamType::IRON);
    // Valid fields are taken silently, and leaving a field out is not a mistake either.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FLOAT_EQ(s.breakForce, 700);
    EXPECT_EQ(s.costValuePer1unit, 90);
    EXPECT_EQ(s.color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(s.textureScale.y, -1);
    EXPECT_EQ(s.texture, "wood");
    EXPECT_FLOAT_EQ(s.bodyMass, BeamSettings::Defaults(BeamType::IRON).bodyMass) << "what is left out stays";
}

TEST(BeamSettingsTest, EveryMistakeIsOneLineAndKeepsTheBuiltInValue) {
    test::TempDir dir;
    struct Case {
        const char* text; ///< null: no file at all
        const char* fragment;
    };
    // Each text holds one mistake, so exactly one line is expected. The lower-case breakforce
    // counts as an unknown field, which shows that names must match in case.
    const Case cases[] = {
        {nullptr, "wood.json: no such file"},
        {"{\"breakForce\": ", "wood.json: "},
        {"[1, 2]", "must be an object"},
        {R"({"breakforce": 700})", "breakforce: unknown field"},
        {R"({"breakForce": -5})", "breakForce: -5 is out of range"},
        {R"({"breakForce": "strong"})", "breakForce: must be a number"},
        {R"({"costValuePer1unit": 2.5})", "costValuePer1unit: must be a whole number"},
        {R"({"color": [1, 0, 0]})", "color: wants 4 numbers"},
        {R"({"color": [1, 0, 0, 7]})", "color[3]: 7 is out of range 0..1"},
        {R"({"texture": 3})", "texture: must be a string"},
    };
    const BeamSettings defaults = BeamSettings::Defaults(BeamType::WOOD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        const std::string path = dir.path + "/wood.json";
        // The cases share one path. For the null case the file is created and then removed, so
        // that nothing is there to load.
        IO::CrtFile(path, c.text ? c.text : "");
        if (!c.text)
            std::remove(path.c_str());
        LogCapture log;
        BeamSettings s = BeamSettings::Load(path, BeamType::WOOD);
        // The message is evaluated only on failure. A log that is not empty then has at least two
        // lines, so index 1 exists and shows the first surplus line.
        ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[1]);
        EXPECT_TRUE(log.Contains(c.fragment)) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("the built-in value stays")) << log.Lines()[0];
        EXPECT_FLOAT_EQ(s.breakForce, defaults.breakForce);
        EXPECT_EQ(s.costValuePer1unit, defaults.costValuePer1unit);
        EXPECT_EQ(s.color, defaults.color);
        EXPECT_EQ(s.texture, defaults.texture);
    }
}

} // namespace
} // namespace spanfall
