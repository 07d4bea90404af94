// Annotation scales: AcDbObjectContext and its AcDbAnnotationScale (paper units per drawing units, e.g.
// "1:50" is 1 paper unit per 50 drawing units, scale factor 0.02), the per-database collection of them
// (acdbAnnotationScaleCollectionName) under the database's object-context manager. A database starts with
// the standard scales and "1:1" as its current annotation scale (AcDbDatabase::cannoscale).
#pragma once

#include "rx/AcRxObject.h"
#include "rx/AcString.h"

#include <memory>
#include <string>
#include <vector>

class AcDbObject;

// The name of the annotation-scale collection.
extern const ACHAR* acdbAnnotationScaleCollectionName;

class AcDbObjectContext : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObjectContext);

    virtual Acad::ErrorStatus getName(AcString& name) const;
    virtual Acad::ErrorStatus setName(const AcString& name);
    virtual Adesk::LongPtr uniqueIdentifier() const { return m_id; }
    virtual const ACHAR* collectionName() const = 0;

protected:
    AcDbObjectContext() = default;

    std::wstring m_name;
    Adesk::LongPtr m_id = 0;
    friend class AcDbObjectContextCollection;
};

class AcDbAnnotationScale : public AcDbObjectContext
{
public:
    ACRX_DECLARE_MEMBERS(AcDbAnnotationScale);

    AcDbAnnotationScale() = default;

    const ACHAR* collectionName() const override { return acdbAnnotationScaleCollectionName; }
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    Acad::ErrorStatus getPaperUnits(double& paperUnits) const;
    Acad::ErrorStatus getDrawingUnits(double& drawingUnits) const;
    // paper units / drawing units.
    Acad::ErrorStatus getScaleFactor(double& scale) const;
    Acad::ErrorStatus setPaperUnits(double paperUnits);
    Acad::ErrorStatus setDrawingUnits(double drawingUnits);
    Acad::ErrorStatus getIsTemporaryScale(bool& isTemporary) const;

private:
    double m_paperUnits = 1.0;
    double m_drawingUnits = 1.0;
};

class AcDbObjectContextCollection : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObjectContextCollection);

    explicit AcDbObjectContextCollection(const ACHAR* name = L"");
    ~AcDbObjectContextCollection() override;

    AcString name() const { return AcString(m_name); }
    // The current context as a new copy (the caller deletes it); null when there is none.
    AcDbObjectContext* currentContext(const AcDbObject* requestingObject) const;
    Acad::ErrorStatus setCurrentContext(const AcDbObjectContext* context);
    // A copy of the context is kept; a second context of the same name is refused.
    Acad::ErrorStatus addContext(const AcDbObjectContext* context);
    Acad::ErrorStatus removeContext(const AcString& contextName);
    bool hasContext(const AcString& contextName) const;
    // The context of the name as a new copy (the caller deletes it); null when there is none.
    AcDbObjectContext* getContext(const AcString& contextName) const;
    // The names in the order added.
    std::vector<AcString> contextNames() const;

private:
    const AcDbObjectContext* find(const std::wstring& contextName) const;

    std::wstring m_name;
    std::vector<std::unique_ptr<AcDbObjectContext>> m_contexts;
    std::wstring m_current;
    Adesk::LongPtr m_nextId = 1;
};

class AcDbObjectContextManager : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbObjectContextManager);

    // With the annotation-scale collection holding the standard scales, current "1:1".
    AcDbObjectContextManager();
    ~AcDbObjectContextManager() override;

    AcDbObjectContextCollection* contextCollection(const ACHAR* collectionName) const;

private:
    std::unique_ptr<AcDbObjectContextCollection> m_scales;
};
