// Test base: a headless app reading content from the fixture data roots under tests/fixtures/roots.
#pragma once

#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"

class FixtureRoots : public testing::Test {
protected:
    void SetUp() override {
        engine::DataRoots::ClearBundleRoots();
        engine::DataRoots::SetSourceRoot(test::FixturePath("roots/source"));
        engine::DataRoots::SetGeneratedRoot(test::FixturePath("roots/generated"));
    }
    void TearDown() override {
        engine::DataRoots::ClearBundleRoots();
        engine::DataRoots::SetSourceRoot("");
        engine::DataRoots::SetGeneratedRoot("");
    }

    test::TestApp m_App;
};
