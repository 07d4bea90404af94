// Proxies: the kept bytes and the operations a proxy allows.
#include "db/AcDbProxy.h"

#include "db/AcDbBinaryFiler.h"
#include "gi/GiProxyGraphics.h"
#include "rx/AcRxClass.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject, L"ACAD_PROXY_OBJECT")
ACRX_CONS_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, L"ACAD_PROXY_ENTITY")

namespace
{
void WriteKept(AcDbDwgFiler* filer, const AcDbProxyData& data)
{
    filer->writeBytes(data.bytes.data(), data.bytes.size());
}

// Only the platform's own byte-stream filer can hand back a byte item of unknown length (checked
// against the stream before anything is allocated); other filers cannot carry a proxy.
void ReadKept(AcDbDwgFiler* filer, AcDbProxyData& data)
{
    auto* binary = AcDbBinaryFiler::cast(filer);
    if (binary == nullptr)
    {
        filer->setFilerStatus(Acad::eNotApplicable);
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (binary->readByteItem(bytes) == Acad::eOk)
        data.bytes = std::move(bytes);
}
} // namespace

Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    WriteKept(filer, m_data);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer)
{
    ReadKept(filer, m_data);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyObject::subErase(Adesk::Boolean erasing)
{
    return (m_data.proxyFlags & kEraseAllowed) != 0 ? AcDbObject::subErase(erasing) : Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    WriteKept(filer, m_data);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer)
{
    ReadKept(filer, m_data);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean erasing)
{
    return (m_data.proxyFlags & AcDbProxyObject::kEraseAllowed) != 0 ? AcDbEntity::subErase(erasing)
                                                                     : Acad::eNotApplicable;
}

Adesk::Boolean AcDbProxyEntity::subWorldDraw(AcGiWorldDraw* wd)
{
    GiDrawProxyGraphics(m_data.graphics, wd);
    return Adesk::kTrue;
}
