// Shared helpers of the geometry tests: a recording draw context to draw into and a part to own geometries.
#pragma once

#include "geometry/GeomHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"

#include <gtest/gtest.h>

// A viewport draw context whose display list the test reads.
class RecordingContext
{
public:
    explicit RecordingContext(const GiRegenOptions& options = {}) : m_recorder(m_list, options) {}
    AcGiCommonDraw* Draw() { return &m_recorder.viewportDraw(); }
    const GiDisplayList& List() const { return m_list; }

private:
    GiDisplayList m_list;
    GiRecordingDraw m_recorder;
};

// Puts the process-wide drawing flags back after each test: hidden-line run, preview and the toggle stack.
class GeometryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        TKVREntity::SetInHLRRun(false);
        TKVREntity::SetInPreviewDraw(false);
        while (GeomHelper::EdgeLineToggleDepth() > 0)
            GeomHelper::PopEdgeLineToggles();
    }

    RecordingContext m_context;
};

inline void ExpectPointNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}
