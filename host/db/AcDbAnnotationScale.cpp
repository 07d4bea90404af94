// Annotation scales, their collection and the object-context manager.
#include "db/AcDbAnnotationScale.h"

#include "rx/AcRxClass.h"

#include <algorithm>

// Keeps named paper-to-drawing scales in a collection and hands out copies of them. The manager's
// constructor fills its one collection from the table below and then makes "1:1" current; callers
// reach that collection by name. Contexts go in and come out as clones, so changing a fetched
// scale leaves the stored one alone. The collection matches contexts by exact name and holds the
// current one as a name too, looked up again on each request.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectContext, AcRxObject)
ACRX_CONS_DEFINE_MEMBERS(AcDbAnnotationScale, AcDbObjectContext, L"")
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectContextCollection, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectContextManager, AcRxObject)

const ACHAR* acdbAnnotationScaleCollectionName = L"ACDB_ANNOTATIONSCALES";

namespace
{
// The standard scales every drawing starts with: name, paper units, drawing units.
struct StandardScale
{
    const ACHAR* name;
    double paper;
    double drawing;
};
// The row order becomes the order of contextNames and of the ids given by addContext. In the
// feet-and-inches rows both numbers are inches: 1/8" = 1'-0" is 0.125 to 12, a factor of 1/96.
constexpr StandardScale kStandardScales[] = {
    {L"1:1", 1, 1},
    {L"1:2", 1, 2},
    {L"1:4", 1, 4},
    {L"1:5", 1, 5},
    {L"1:8", 1, 8},
    {L"1:10", 1, 10},
    {L"1:16", 1, 16},
    {L"1:20", 1, 20},
    {L"1:30", 1, 30},
    {L"1:40", 1, 40},
    {L"1:50", 1, 50},
    {L"1:100", 1, 100},
    {L"2:1", 2, 1},
    {L"4:1", 4, 1},
    {L"8:1", 8, 1},
    {L"10:1", 10, 1},
    {L"100:1", 100, 1},
    {L"1/128\" = 1'-0\"", 1.0 / 128, 12},
    {L"1/64\" = 1'-0\"", 1.0 / 64, 12},
    {L"1/32\" = 1'-0\"", 1.0 / 32, 12},
    {L"1/16\" = 1'-0\"", 1.0 / 16, 12},
    {L"3/32\" = 1'-0\"", 3.0 / 32, 12},
    {L"1/8\" = 1'-0\"", 1.0 / 8, 12},
    {L"3/16\" = 1'-0\"", 3.0 / 16, 12},
    {L"1/4\" = 1'-0\"", 1.0 / 4, 12},
    {L"3/8\" = 1'-0\"", 3.0 / 8, 12},
    {L"1/2\" = 1'-0\"", 1.0 / 2, 12},
    {L"3/4\" = 1'-0\"", 3.0 / 4, 12},
    {L"1\" = 1'-0\"", 1, 12},
    {L"3\" = 1'-0\"", 3, 12},
    {L"6\" = 1'-0\"", 6, 12},
    {L"1'-0\" = 1'-0\"", 12, 12},
};
} // namespace

// --- contexts ---------------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbObjectContext::getName(AcString& name) const
{
    name = AcString(m_name);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObjectContext::setName(const AcString& name)
{
    // A refused name leaves the previous one in place.
    if (name.isEmpty())
        return Acad::eInvalidInput;
    m_name = name.str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::copyFrom(const AcRxObject* other)
{
    // An object of another class casts to null, and nothing has been changed at that point.
    const auto* scale = AcDbAnnotationScale::cast(other);
    if (scale == nullptr)
        return Acad::eNotThatKindOfClass;
    m_name = scale->m_name;
    // The id travels with the copy, so two scale objects can carry the same id until addContext
    // numbers its stored clone afresh.
    m_id = scale->m_id;
    m_paperUnits = scale->m_paperUnits;
    m_drawingUnits = scale->m_drawingUnits;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getPaperUnits(double& paperUnits) const
{
    paperUnits = m_paperUnits;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getDrawingUnits(double& drawingUnits) const
{
    drawingUnits = m_drawingUnits;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getScaleFactor(double& scale) const
{
    // No zero check is needed: both units start at 1.0 and the setters admit only values above
    // zero.
    scale = m_paperUnits / m_drawingUnits;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::setPaperUnits(double paperUnits)
{
    // Written as a negated comparison so that NaN is refused too; paperUnits <= 0.0 would be false
    // for NaN and let it through.
    if (!(paperUnits > 0.0))
        return Acad::eInvalidInput;
    m_paperUnits = paperUnits;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::setDrawingUnits(double drawingUnits)
{
    if (!(drawingUnits > 0.0))
        return Acad::eInvalidInput;
    m_drawingUnits = drawingUnits;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAnnotationScale::getIsTemporaryScale(bool& isTemporary) const
{
    // No flag is stored for this, so the answer is the same for every scale.
    isTemporary = false;
    return Acad::eOk;
}

// --- collection -------------------------------------------------------------------------------------------

AcDbObjectContextCollection::AcDbObjectContextCollection(const ACHAR* name) : m_name(name ? name : L"") {}

AcDbObjectContextCollection::~AcDbObjectContextCollection() = default;

const AcDbObjectContext* AcDbObjectContextCollection::find(const std::wstring& contextName) const
{
    // Names are unique here, so the first match is the only one. The pointer stays owned by the
    // collection and is good until that context is removed.
    for (const auto& context : m_contexts)
    {
        if (context->m_name == contextName)
            return context.get();
    }
    return nullptr;
}

AcDbObjectContext* AcDbObjectContextCollection::currentContext(const AcDbObject*) const
{
    // m_current starts empty and addContext refuses empty names, so this finds nothing until
    // setCurrentContext has succeeded. The requesting object plays no part.
    const AcDbObjectContext* current = find(m_current);
    return current != nullptr ? AcDbObjectContext::cast(current->clone()) : nullptr;
}

Acad::ErrorStatus AcDbObjectContextCollection::setCurrentContext(const AcDbObjectContext* context)
{
    if (context == nullptr)
        return Acad::eNullPtr;
    // Only the name counts: the argument may be any context object bearing the name of a stored
    // one.
    if (find(context->m_name) == nullptr)
        return Acad::eKeyNotFound;
    m_current = context->m_name;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObjectContextCollection::addContext(const AcDbObjectContext* context)
{
    if (context == nullptr)
        return Acad::eNullPtr;
    // A context that was never named gets this far, as setName is not called on construction.
    if (context->m_name.empty())
        return Acad::eInvalidInput;
    if (find(context->m_name) != nullptr)
        return Acad::eDuplicateKey;
    auto* copy = AcDbObjectContext::cast(context->clone());
    if (copy == nullptr)
        return Acad::eNotApplicable;
    // Ids count up from 1 and are not reused after a removal.
    copy->m_id = m_nextId++;
    m_contexts.emplace_back(copy);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObjectContextCollection::removeContext(const AcString& contextName)
{
    // Refusing this keeps m_current naming a stored context.
    if (contextName.str() == m_current)
        return Acad::eInvalidInput; // the current context stays
    auto it = std::find_if(m_contexts.begin(), m_contexts.end(),
                           [&](const auto& context) { return context->m_name == contextName.str(); });
    if (it == m_contexts.end())
        return Acad::eKeyNotFound;
    m_contexts.erase(it);
    return Acad::eOk;
}

bool AcDbObjectContextCollection::hasContext(const AcString& contextName) const
{
    return find(contextName.str()) != nullptr;
}

AcDbObjectContext* AcDbObjectContextCollection::getContext(const AcString& contextName) const
{
    const AcDbObjectContext* context = find(contextName.str());
    return context != nullptr ? AcDbObjectContext::cast(context->clone()) : nullptr;
}

std::vector<AcString> AcDbObjectContextCollection::contextNames() const
{
    std::vector<AcString> names;
    for (const auto& context : m_contexts)
        names.emplace_back(context->m_name);
    return names;
}

// --- manager ----------------------------------------------------------------------------------------------

AcDbObjectContextManager::AcDbObjectContextManager()
    : m_scales(std::make_unique<AcDbObjectContextCollection>(acdbAnnotationScaleCollectionName))
{
    // The results of these calls are dropped, so the table itself must hold distinct, non-empty
    // names and positive units: a repeated name would be left out without notice.
    for (const StandardScale& standard : kStandardScales)
    {
        AcDbAnnotationScale scale;
        scale.setName(AcString(standard.name));
        scale.setPaperUnits(standard.paper);
        scale.setDrawingUnits(standard.drawing);
        m_scales->addContext(&scale);
    }
    AcDbAnnotationScale oneToOne;
    oneToOne.setName(AcString(L"1:1"));
    // Has to follow the loop, since a name not yet stored is refused with eKeyNotFound. The local
    // scale only carries the name.
    m_scales->setCurrentContext(&oneToOne);
}

AcDbObjectContextManager::~AcDbObjectContextManager() = default;

AcDbObjectContextCollection* AcDbObjectContextManager::contextCollection(const ACHAR* collectionName) const
{
    // Compared by content, so a caller's own string with the same text works. The collection
    // returned stays owned by the manager.
    if (collectionName == nullptr || std::wstring(collectionName) != acdbAnnotationScaleCollectionName)
        return nullptr;
    return m_scales.get();
}
