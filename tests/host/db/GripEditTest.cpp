// The host's grip edit: the grip-data form first, the point and index forms when an entity does not
// implement it (the default), and a grip-data move that is not implemented moved by its index.
#include "db/AcDbGripData.h"
#include "db/DbGripEdit.h"
#include "host/db/DbTestClasses.h"

#include <gtest/gtest.h>

namespace
{
// One grip at the position, in both forms as asked; each form moves the position and says which moved it.
class GripEntity : public DbTestEntity
{
public:
    // While this is false the grip-data query goes to the base class, and the edit is expected to
    // fall back to the point form.
    bool m_offersGripData = false;
    bool m_movesByGripData = false;
    // Read only when m_offersGripData is set; any value but eOk is returned before a grip is
    // appended.
    Acad::ErrorStatus m_gripDataAnswer = Acad::eOk;
    // Stays empty until one of the two move overrides gets as far as moving, so an empty string
    // shows that neither did.
    const char* m_movedBy = "";

protected:
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, double, int, const AcGeVector3d&,
                                       int) const override
    {
        if (!m_offersGripData)
            return DbTestEntity::subGetGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0);
        if (m_gripDataAnswer != Acad::eOk)
            return m_gripDataAnswer;
        // The grip's app data is the address of m_position itself, so the grip-data move writes
        // straight into the entity. The cast is needed because this override is const, and the
        // pointer holds only as long as the entity lives.
        grips.append(new AcDbGripData(m_position, const_cast<AcGePoint3d*>(&m_position)));
        return Acad::eOk;
    }
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                          int) override
    {
        if (!m_movesByGripData)
            return DbTestEntity::subMoveGripPointsAt(appData, offset, 0);
        *static_cast<AcGePoint3d*>(appData[0]) += offset;
        m_movedBy = "grip data";
        return Acad::eOk;
    }
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const override
    {
        points.append(m_position);
        return Acad::eOk;
    }
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override
    {
        // Other indices leave the position alone but are still recorded and answered with eOk, so
        // a test must check m_position as well as m_movedBy.
        if (indices.length() == 1 && indices[0] == 0)
            m_position += offset;
        m_movedBy = "index";
        return Acad::eOk;
    }
};
} // namespace

TEST(GripEdit, TheGripDataFormIsAskedFirstAndTheIndexFormServesWhenItIsNotImplemented)
{
    // In the last case the two answers differ: form tells how the grips were obtained, so it stays
    // kGripData although the index override did the moving.
    const struct
    {
        bool offers, moves;
        DbGripEdit::Form form;
        const char* movedBy;
    } cases[] = {
        {false, false, DbGripEdit::Form::kPoints, "index"},
        {true, true, DbGripEdit::Form::kGripData, "grip data"},
        {true, false, DbGripEdit::Form::kGripData, "index"},
    };
    for (const auto& c : cases)
    {
        // A new entity for each case starts at the origin, so the position after the move equals
        // the offset (1, 2, 3).
        GripEntity entity;
        entity.m_offersGripData = c.offers;
        entity.m_movesByGripData = c.moves;
        int count = 0;
        DbGripEdit::Form form = DbGripEdit::Form::kPoints;
        EXPECT_EQ(DbGripEdit::MoveGrip(entity, 0, AcGeVector3d(1, 2, 3), count, form), Acad::eOk);
        EXPECT_EQ(form, c.form);
        EXPECT_STREQ(entity.m_movedBy, c.movedBy);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(entity.m_position, AcGePoint3d(1, 2, 3));

        AcGePoint3dArray points;
        EXPECT_EQ(DbGripEdit::GripPoints(entity, points, form), Acad::eOk);
        EXPECT_EQ(form, c.offers ? DbGripEdit::Form::kGripData : DbGripEdit::Form::kPoints);
        ASSERT_EQ(points.length(), 1);
        EXPECT_EQ(points[0], AcGePoint3d(1, 2, 3));
    }
}

TEST(GripEdit, AFailureOrAnIndexPastTheGripsMovesNothing)
{
    GripEntity entity;
    int count = 0;
    DbGripEdit::Form form = DbGripEdit::Form::kPoints;
    // With one grip only index 0 is valid; count still reports 1 when the move is refused.
    EXPECT_EQ(DbGripEdit::MoveGrip(entity, 1, AcGeVector3d(1, 0, 0), count, form), Acad::eInvalidIndex);
    EXPECT_EQ(count, 1);
    entity.m_offersGripData = true;
    EXPECT_EQ(DbGripEdit::MoveGrip(entity, 1, AcGeVector3d(1, 0, 0), count, form), Acad::eInvalidIndex);
    // An error from the grip-data form reaches the caller instead of starting the fallback to
    // points, even for the valid index 0.
    entity.m_gripDataAnswer = Acad::eNotApplicable;
    EXPECT_EQ(DbGripEdit::MoveGrip(entity, 0, AcGeVector3d(1, 0, 0), count, form), Acad::eNotApplicable);
    EXPECT_EQ(entity.m_position, AcGePoint3d::kOrigin);
    EXPECT_STREQ(entity.m_movedBy, "");
}
