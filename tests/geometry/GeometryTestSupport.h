// Shared helpers of the geometry tests: a recording draw context to draw into and a part to own geometries.
#pragma once

#include "geometry/GeomHelper.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/GiRecordingDraw.h"
#include "part/TKVREntity.h"
#include "support/UnitPairings.h"
#include "settings/TKVRDrawingSettings.h"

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

// A geometry test with a recording context. The process-wide drawing flags (hidden-line run, preview, the
// toggle stack) are put back after each test by the module-state listener.
class GeometryTest : public ::testing::Test
{
protected:
    RecordingContext m_context;
};

inline void ExpectPointNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}
