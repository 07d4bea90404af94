// GeomHanger: class constants, factory registration, filing of the four stored versions and the data
// comparison.
#include "geometry/GeomHanger.h"

#include "frame/DwgFilingHelpers.h"

// WriteFrame stamps each record with this number, and DwgInFields uses the number it reads back to
// decide which of the later blocks follow. A new field goes at the end of the record, behind a new
// version test, with this constant raised.
const Adesk::UInt16 GeomHanger::m_ui16Version = 4;

REGISTER_GEOMETRY_CLASS(GeomHanger)

GeomHanger::~GeomHanger()
{
    // The lists hold raw pointers that they own, so the extrusions must be deleted here. Copying
    // is deleted in the class, so no second hanger can hold the same pointers.
    DeleteExtrusionList(m_rodList);
    DeleteExtrusionList(m_secondAttachmentList);
    DeleteExtrusionList(m_lowerAttachmentList);
}

// Layout: the rod and lower-attachment texts with the placement; rods, lower attachment, translations;
// from version 2 the spares, from 3 the rod extensions, from 4 the second lower attachment.
Acad::ErrorStatus GeomHanger::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // The order of these sixteen texts is the stored format: DwgInFields lists the same members in
    // the same order, and swapping two here would load each into the other's member without any
    // error.
    WriteTexts(filer,
               {&m_strRodName, &m_strRod1Rotation, &m_strRod2Rotation, &m_strRod1Offset, &m_strRod2Offset,
                &m_strRodAlignment, &m_strRod1Drop, &m_strRod2Drop, &m_strLowerAttachmentName,
                &m_strLowerAttachmentRotation, &m_strLowerAttachmentAlignment, &m_strTrapezeExtension1,
                &m_strTrapezeExtension2, &m_strOrigin, &m_strXAxis, &m_strZAxis});
    if (const Acad::ErrorStatus status = WriteExtrusionList(filer, m_rodList); status != Acad::eOk)
        return status;
    WriteDwgStringMap(filer, m_rodMap);
    if (const Acad::ErrorStatus status = WriteExtrusionList(filer, m_lowerAttachmentList);
        status != Acad::eOk)
        return status;
    WriteDwgStringMap(filer, m_lowerAttachmentMap);
    // The count goes first because the reader has no other sign of where the vectors end.
    WriteDwgInt32(filer, CastToInt(m_translations.length()));
    for (int i = 0; i < m_translations.length(); ++i)
        WriteDwgVector3d(filer, m_translations[i]);
    // Current records are always written whole, so the blocks of versions 2, 3 and 4 go out in one
    // run: two spares, two extensions, three attachment texts. The reader takes the same seven
    // texts in three groups.
    WriteTexts(filer,
               {&m_strSpare1, &m_strSpare2, &m_strRod1Extension, &m_strRod2Extension,
                &m_strSecondAttachmentName, &m_strSecondAttachmentRotation, &m_strSecondAttachmentAlignment});
    if (const Acad::ErrorStatus status = WriteExtrusionList(filer, m_secondAttachmentList);
        status != Acad::eOk)
        return status;
    WriteDwgStringMap(filer, m_secondAttachmentMap);
    // The text, map and vector writes are not checked one by one; the filer's own status answers
    // for them here.
    return filer->filerStatus();
}

Acad::ErrorStatus GeomHanger::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer,
              {&m_strRodName, &m_strRod1Rotation, &m_strRod2Rotation, &m_strRod1Offset, &m_strRod2Offset,
               &m_strRodAlignment, &m_strRod1Drop, &m_strRod2Drop, &m_strLowerAttachmentName,
               &m_strLowerAttachmentRotation, &m_strLowerAttachmentAlignment, &m_strTrapezeExtension1,
               &m_strTrapezeExtension2, &m_strOrigin, &m_strXAxis, &m_strZAxis});
    if (const Acad::ErrorStatus status = ReadExtrusionList(filer, m_rodList); status != Acad::eOk)
        return status;
    ReadDwgStringMap(filer, m_rodMap);
    if (const Acad::ErrorStatus status = ReadExtrusionList(filer, m_lowerAttachmentList); status != Acad::eOk)
        return status;
    ReadDwgStringMap(filer, m_lowerAttachmentMap);

    // The translations are read one by one, so a corrupt count stops at the end of the data.
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    // Old entries are dropped first, so reading into a hanger that already has translations
    // replaces them instead of adding to them.
    m_translations.setLogicalLength(0);
    // A zero or negative count gives no pass through the loop.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcGeVector3d translation;
        if (ReadDwgVector3d(filer, translation) == Acad::eOk)
            m_translations.append(translation);
    }

    // Fields newer than the record keep the values they had, which in a new hanger are the
    // defaults. A version 3 record, for example, fills the spares and the rod extensions but
    // leaves the second attachment's texts, list and map alone.
    if (version >= 2)
        ReadTexts(filer, {&m_strSpare1, &m_strSpare2});
    if (version >= 3)
        ReadTexts(filer, {&m_strRod1Extension, &m_strRod2Extension});
    if (version >= 4)
    {
        ReadTexts(filer, {&m_strSecondAttachmentName, &m_strSecondAttachmentRotation,
                          &m_strSecondAttachmentAlignment});
        if (const Acad::ErrorStatus status = ReadExtrusionList(filer, m_secondAttachmentList);
            status != Acad::eOk)
            return status;
        ReadDwgStringMap(filer, m_secondAttachmentMap);
    }
    return filer->filerStatus();
}

bool GeomHanger::GeometryDataMatches(GeomBase* other) const
{
    // The type test is what makes the static_cast below valid.
    if (other == nullptr || other->Type() != Type())
        return false;
    const auto* hanger = static_cast<const GeomHanger*>(other);
    // Pointers to members let one loop compare all the texts. A text added to the class takes part
    // in the comparison only when it is listed here.
    const CString GeomHanger::*const texts[] = {
        &GeomHanger::m_strRodName,
        &GeomHanger::m_strRod1Rotation,
        &GeomHanger::m_strRod2Rotation,
        &GeomHanger::m_strRod1Offset,
        &GeomHanger::m_strRod2Offset,
        &GeomHanger::m_strRodAlignment,
        &GeomHanger::m_strRod1Drop,
        &GeomHanger::m_strRod2Drop,
        &GeomHanger::m_strSecondAttachmentName,
        &GeomHanger::m_strSecondAttachmentRotation,
        &GeomHanger::m_strSecondAttachmentAlignment,
        &GeomHanger::m_strLowerAttachmentName,
        &GeomHanger::m_strLowerAttachmentRotation,
        &GeomHanger::m_strLowerAttachmentAlignment,
        &GeomHanger::m_strTrapezeExtension1,
        &GeomHanger::m_strTrapezeExtension2,
        &GeomHanger::m_strOrigin,
        &GeomHanger::m_strXAxis,
        &GeomHanger::m_strZAxis,
        &GeomHanger::m_strSpare1,
        &GeomHanger::m_strSpare2,
    };
    for (const auto text : texts)
    {
        // The expressions are compared as written, not by value: "0" and "0.0" count as different
        // although both evaluate to zero.
        if (this->*text != hanger->*text)
            return false;
    }
    // Only indexes present in both lists are compared, so lists of different lengths can still
    // match.
    return ExtrusionListsMatch(m_rodList, hanger->m_rodList) &&
           ExtrusionListsMatch(m_secondAttachmentList, hanger->m_secondAttachmentList) &&
           ExtrusionListsMatch(m_lowerAttachmentList, hanger->m_lowerAttachmentList);
}
