// AcDbProxyObject and AcDbProxyEntity: stand-ins for objects whose class is not loaded, or whose reader
// refused them (eMakeMeProxy or any other failure). They keep the original class description and filed
// bytes and write them back unchanged when the drawing is saved; they cannot be edited or transformed. A
// proxy entity shows the proxy graphics its object was saved with.
#pragma once

#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"

#include <cstdint>
#include <string>
#include <vector>

// What a proxy keeps of the object it stands for.
struct AcDbProxyData
{
    std::wstring className;
    std::wstring dxfName;
    std::wstring appName;
    int proxyFlags = 0;
    std::vector<std::uint8_t> bytes;
    // The object's proxy graphics as saved (see gi/GiProxyGraphics.h); empty when it was saved without.
    std::vector<std::uint8_t> graphics;
};

class AcDbProxyObject : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyObject);

    // Bits of the proxy flags (the class's registration says what a proxy of it may do).
    enum ProxyFlags
    {
        kNoOperation = 0,
        kEraseAllowed = 0x1,
        kCloningAllowed = 0x80,
        kAllButCloningAllowed = 0x7F,
        kAllAllowedBits = 0xFF,
    };

    AcDbProxyObject() = default;

    bool isAProxy() const override { return true; }
    const ACHAR* originalClassName() const { return m_data.className.c_str(); }
    const ACHAR* originalDxfName() const { return m_data.dxfName.c_str(); }
    const ACHAR* applicationDescription() const { return m_data.appName.c_str(); }
    int proxyFlags() const { return m_data.proxyFlags; }
    const AcDbProxyData& proxyData() const { return m_data; }
    void setProxyData(AcDbProxyData data) { m_data = std::move(data); }

    // The kept bytes as one item (a copy filer copies them; a drawing save writes them directly).
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcDbProxyData m_data;
};

class AcDbProxyEntity : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyEntity);

    AcDbProxyEntity() = default;

    bool isAProxy() const override { return true; }
    const ACHAR* originalClassName() const { return m_data.className.c_str(); }
    const ACHAR* originalDxfName() const { return m_data.dxfName.c_str(); }
    const ACHAR* applicationDescription() const { return m_data.appName.c_str(); }
    int proxyFlags() const { return m_data.proxyFlags; }
    const AcDbProxyData& proxyData() const { return m_data; }
    void setProxyData(AcDbProxyData data) { m_data = std::move(data); }
    void setProxyGraphics(std::vector<std::uint8_t> graphics) { m_data.graphics = std::move(graphics); }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // Replays the kept proxy graphics in every regeneration (damaged graphics draw nothing); the answer is
    // always true: a proxy has nothing to draw per viewport.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    AcDbProxyData m_data;
};
