// The host's grip edit: the grip-data form first, the point and index forms when it is not implemented.
#include "db/DbGripEdit.h"

#include "db/AcDbEntity.h"
#include "db/AcDbGripData.h"

namespace
{
// What the host's editor passes for its view: one drawing unit per pixel, grips of the default size seen
// from above, no flags.
constexpr double kViewUnitSize = 1.0;
constexpr int kGripSize = 5;
constexpr int kNoFlags = 0;

// The grip-data grips of the entity, owned until destroyed.
struct GripDataList
{
    // Declared before status because members are initialized in that order: the getGripPoints call
    // that sets status fills this array, which must already exist.
    AcDbGripDataPtrArray grips;
    Acad::ErrorStatus status;
    explicit GripDataList(const AcDbEntity& entity)
        : status(entity.getGripPoints(grips, kViewUnitSize, kGripSize, AcGeVector3d::kZAxis, kNoFlags))
    {
    }
    ~GripDataList()
    {
        for (AcDbGripData* grip : grips)
            delete grip;
    }
    // A copy would hold the same pointers and delete each grip a second time.
    GripDataList(const GripDataList&) = delete;
    GripDataList& operator=(const GripDataList&) = delete;
};
} // namespace

Acad::ErrorStatus DbGripEdit::GripPoints(const AcDbEntity& entity, AcGePoint3dArray& points, Form& form)
{
    points.setLogicalLength(0);
    const GripDataList list(entity);
    if (list.status == Acad::eOk)
    {
        form = Form::kGripData;
        for (const AcDbGripData* grip : list.grips)
            points.append(grip->gripPoint());
        return Acad::eOk;
    }
    // Only eNotImplementedYet leads on to the point form; any other error is the entity's answer,
    // and form is then left unset.
    if (list.status != Acad::eNotImplementedYet)
        return list.status;
    form = Form::kPoints;
    AcDbIntArray osnapModes, geometryIds;
    return entity.getGripPoints(points, osnapModes, geometryIds);
}

Acad::ErrorStatus DbGripEdit::MoveGrip(AcDbEntity& entity, int index, const AcGeVector3d& offset,
                                       int& gripCount, Form& form)
{
    gripCount = 0;
    AcDbIntArray indices;
    indices.append(index);
    {
        // The list lives in its own block, so its grips stay alive through the move that uses
        // their appData and are freed before the point form is tried.
        const GripDataList list(entity);
        if (list.status != Acad::eOk && list.status != Acad::eNotImplementedYet)
            return list.status;
        if (list.status == Acad::eOk)
        {
            form = Form::kGripData;
            gripCount = list.grips.length();
            // gripCount is set before this check, so a caller given eInvalidIndex still learns the
            // valid range, 0 to gripCount - 1.
            if (index < 0 || index >= gripCount)
                return Acad::eInvalidIndex;
            AcDbVoidPtrArray appData;
            // The entity recognizes the grip by its own appData pointer, passed back as it was
            // given, and not by position.
            appData.append(list.grips[index]->appData());
            const Acad::ErrorStatus es = entity.moveGripPointsAt(appData, offset, kNoFlags);
            if (es != Acad::eNotImplementedYet)
                return es;
            // The grip's place in the grip-data list serves as its index here, and form still
            // reports kGripData because that form listed the grips.
            return entity.moveGripPointsAt(indices, offset);
        }
    }
    form = Form::kPoints;
    AcGePoint3dArray points;
    AcDbIntArray osnapModes, geometryIds;
    // The points are fetched only to count them and check the index; the move itself takes the
    // index and offset.
    const Acad::ErrorStatus es = entity.getGripPoints(points, osnapModes, geometryIds);
    if (es != Acad::eOk)
        return es;
    gripCount = points.length();
    if (index < 0 || index >= gripCount)
        return Acad::eInvalidIndex;
    return entity.moveGripPointsAt(indices, offset);
}
