// Part elevations and dimensions: the face elevations of each shape rule (level, sloped, vertical, in a
// drawing of the other unit system), the centre from the start connector, the long and short sizes, the bend
// vertex distances, the product's catalogue details, the listing's unit texts and the elevation symbols.
#include "connectivity/Connector.h"
#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "geometry/GeomBase.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomTruss.h"
#include "part/TKVREntity.h"
#include "settings/AreaDetails.h"
#include "settings/InsulationDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "support/ScriptedCallbackARX.h"

#include "PartTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double kTolerance = 1e-9;

void Add(TKVREntity& part, const wchar_t* name, const wchar_t* value, const wchar_t* symbol = L"")
{
    ASSERT_TRUE(part.AddParameter(name, symbol, value, Parameter::kLength, L"Edit", L"Edit", false, false,
                                  false, false, L""));
}

void AddConnector(TKVREntity& part, const wchar_t* name, const wchar_t* type, const wchar_t* location,
                  const wchar_t* out, const wchar_t* up = L"0 0 1")
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = type;
    connector->m_strLocation = location;
    connector->m_strOutVector = out;
    connector->m_strUpVector = up;
    part.AddConnector(connector);
}

struct Faces
{
    double startTop = 0.0, startBottom = 0.0, endTop = 0.0, endBottom = 0.0;
};

Faces FacesOf(const TKVREntity& part)
{
    Faces f;
    part.GetTopAndBottomElevs(f.startTop, f.startBottom, f.endTop, f.endBottom, true);
    return f;
}

class PartElevationsTest : public PartDrawingFixture
{
protected:
    TKVRDrawingSettings& Settings()
    {
        TKVRDrawingSettings* settings = Data().GetDrawingSettings();
        EXPECT_NE(settings, nullptr);
        return *settings;
    }

    // A round straight 50 long of diameter A in the given unit system, its centre line at a height in a
    // drawing of the given unit system.
    PartPtr RoundInOtherUnits(TKVRDrawingSettings::UnitSystem drawing, int part, const wchar_t* size,
                              double height)
    {
        Settings().m_eUnitSystem = drawing;
        PartPtr round = NewPart();
        round->m_eUnitSystem = part;
        round->m_strLibrary = L"Round";
        round->m_strPart = L"Full";
        Add(*round, L"A", size);
        Add(*round, L"Length", L"50");
        round->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, height)), false);
        return round;
    }
};
} // namespace

// Each shape measures its start and end faces; a sloped part's end rises with it. A round part of
// diameter 10 at elevation 100 spans 105 to 95; sloped 30 degrees over 50 its end is 25 higher and its
// section stands cos 30 high.
TEST_F(PartElevationsTest, ShapeRulesMeasureTheStartAndEndFaces)
{
    const double c30 = std::cos(M_PI / 6.0);
    const AcGeMatrix3d level = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100));
    const AcGeMatrix3d sloped = level * AcGeMatrix3d::rotation(-M_PI / 6.0, AcGeVector3d::kYAxis);
    const AcGeMatrix3d turned = level * AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis);
    const struct
    {
        const wchar_t* name;
        const wchar_t* library;
        const wchar_t* partName;
        bool piping;
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> parameters;
        AcGeMatrix3d placement;
        Faces expected;
    } cases[] = {
        {L"round level",
         L"Round",
         L"Full",
         false,
         {{L"A", L"10"}, {L"Length", L"50"}},
         level,
         {105, 95, 105, 95}},
        {L"round sloped",
         L"Round",
         L"Cut",
         false,
         {{L"A", L"10"}, {L"Length", L"50"}},
         sloped,
         {100 + 5 * c30, 100 - 5 * c30, 125 + 5 * c30, 125 - 5 * c30}},
        {L"rectangular",
         L"Rectangular",
         L"Full",
         false,
         {{L"A", L"20"}, {L"B", L"10"}, {L"Length", L"40"}},
         level,
         {105, 95, 105, 95}},
        {L"phenolic outside sizes",
         L"Phenolic",
         L"Full",
         false,
         {{L"Outside A", L"20"}, {L"Outside B", L"12"}, {L"Length", L"40"}},
         level,
         {106, 94, 106, 94}},
        // Width level: the flat faces; width upright: the round ends' centres 10 above and below, rounded
        // by 5.
        {L"flat oval flat",
         L"Flat Oval",
         L"Full",
         false,
         {{L"A", L"30"}, {L"B", L"10"}, {L"Length", L"40"}},
         level,
         {105, 95, 105, 95}},
        {L"flat oval upright",
         L"Flat Oval",
         L"Full",
         false,
         {{L"A", L"30"}, {L"B", L"10"}, {L"Length", L"40"}},
         turned,
         {115, 85, 115, 85}},
        // A connector diameter of exactly 0 means the outside diameter at that end.
        {L"pipe",
         L"Piping",
         L"Full",
         true,
         {{L"Connector Diameter 1", L"0"},
          {L"Connector Diameter 2", L"4"},
          {L"Outside Diameter 1", L"6"},
          {L"Outside Diameter 2", L"8"},
          {L"Length", L"20"}},
         level,
         {103, 97, 102, 98}},
    };
    for (const auto& c : cases)
    {
        PartPtr part = NewPart();
        part->m_strLibrary = c.library;
        part->m_strPart = c.partName;
        if (c.piping)
        {
            part->m_strLogicalLibrary = c.library;
            part->m_strLogicalPart = c.partName;
        }
        for (const auto& [name, value] : c.parameters)
            Add(*part, name, value);
        part->SetRawXform(c.placement, false);
        const Faces f = FacesOf(*part);
        EXPECT_NEAR(f.startTop, c.expected.startTop, kTolerance) << c.name;
        EXPECT_NEAR(f.startBottom, c.expected.startBottom, kTolerance) << c.name;
        EXPECT_NEAR(f.endTop, c.expected.endTop, kTolerance) << c.name;
        EXPECT_NEAR(f.endBottom, c.expected.endBottom, kTolerance) << c.name;
    }
}

namespace
{
// A geometry whose elevations along any direction are a fixed band.
class ElevationBand : public GeomBase
{
public:
    ElevationBand(double top, double bottom, const wchar_t* viewMode) : m_dTop(top), m_dBottom(bottom)
    {
        m_strViewMode = viewMode;
    }
    bool GetElevations(double& top, double& bottom, const AcGeVector3d&, const AcGePoint3d&) const override
    {
        top = m_dTop;
        bottom = m_dBottom;
        return true;
    }

private:
    double m_dTop;
    double m_dBottom;
};
} // namespace

// Along a direction the first geometry of view mode 0 or 3 whose band has a height answers. A piping part of
// two or more geometries starts at its second (its body, after the centre line), asked whatever its view
// mode; a piping part of one geometry keeps the view-mode rule.
TEST_F(PartElevationsTest, ElevationsAlongADirection)
{
    using Bands = std::initializer_list<ElevationBand*>;
    const struct
    {
        const char* name;
        const wchar_t* library;
        const wchar_t* logicalLibrary;
        std::vector<ElevationBand*> geometries;
        bool answered;
        double top, bottom;
    } cases[] = {
        {"plain part", L"Round", L"", Bands{new ElevationBand(10, 0, L"1"), new ElevationBand(8, 2, L"3")},
         true, 8, 2},
        {"flat band skipped", L"Round", L"",
         Bands{new ElevationBand(5, 5, L"0"), new ElevationBand(6, 4, L"0")}, true, 6, 4},
        {"pipe body", L"Piping", L"", Bands{new ElevationBand(10, 0, L"0"), new ElevationBand(7, 1, L"2")},
         true, 7, 1},
        {"logical pipe, later geometries by view mode", L"Pipework", L"Piping",
         Bands{new ElevationBand(10, 0, L"0"), new ElevationBand(3, 3, L"2"), new ElevationBand(9, 1, L"1"),
               new ElevationBand(4, 2, L"3")},
         true, 4, 2},
        {"pipe of one geometry", L"Piping", L"", Bands{new ElevationBand(7, 1, L"2")}, false, 0, 0},
        {"nothing answers", L"Round", L"", Bands{new ElevationBand(7, 1, L"2")}, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        PartPtr part = NewPart();
        part->m_strLibrary = c.library;
        part->m_strLogicalLibrary = c.logicalLibrary;
        for (ElevationBand* band : c.geometries)
            part->AddGeometry(band);
        double top = -1, bottom = -1, centre = -1;
        EXPECT_EQ(part->GetElevations(top, bottom, centre, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin),
                  c.answered)
            << c.name;
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(bottom, c.bottom) << c.name;
        EXPECT_EQ(centre, (c.top + c.bottom) / 2.0) << c.name;
    }
}

// A vertical part, a structural slab and a shape missing a size take the part's own top and bottom for both
// faces; the answer is cached until it is asked for again with recompute.
TEST_F(PartElevationsTest, OtherPartsTakeTheirTopAndBottomForBothFaces)
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* library;
        const wchar_t* partName;
        AcGeMatrix3d placement;
        bool withLength;
    } cases[] = {
        {L"vertical duct", L"Rectangular", L"Full", AcGeMatrix3d::rotation(-M_PI / 2, AcGeVector3d::kYAxis),
         true},
        {L"slab", L"Structural", L"Slab", AcGeMatrix3d::kIdentity, true},
        {L"no length", L"Rectangular", L"Full", AcGeMatrix3d::kIdentity, false},
    };
    for (const auto& c : cases)
    {
        PartPtr part = NewPart();
        part->m_strLibrary = c.library;
        part->m_strPart = c.partName;
        Add(*part, L"A", L"20");
        Add(*part, L"B", L"10");
        if (c.withLength)
            Add(*part, L"Length", L"40");
        part->SetRawXform(c.placement, false);
        // The part's own elevations, as its drawing would give them.
        part->m_bElevationsCached = true;
        part->m_dCachedTopElevation = 42.0;
        part->m_dCachedBottomElevation = 7.0;
        double st = 0, sb = 0, et = 0, eb = 0;
        part->GetTopAndBottomElevs(st, sb, et, eb, false);
        EXPECT_EQ(st, 42.0) << c.name;
        EXPECT_EQ(sb, 7.0) << c.name;
        EXPECT_EQ(et, 42.0) << c.name;
        EXPECT_EQ(eb, 7.0) << c.name;
        part->m_dCachedTopElevation = 50.0;
        part->GetTopAndBottomElevs(st, sb, et, eb, false);
        EXPECT_EQ(st, 42.0) << c.name << ": cached";
    }
}

namespace
{
// A chord or beam member: a 2 x 2 profile about the member's axis, swept along X.
GeomExtrusion* Member(const wchar_t* length = L"[L]")
{
    auto* member = new GeomExtrusion();
    member->m_strProfile = L"0 -1 -1,0 1 -1,0 1 1,0 -1 1,0 -1 -1";
    member->m_strLength = length;
    return member;
}

// A truss 100 long and 10 high whose bottom chord is set in by 5 at both ends.
GeomTruss* Truss()
{
    auto* truss = new GeomTruss();
    truss->m_strLength = L"100";
    truss->m_strHeight = L"10";
    truss->m_strDisplacement = L"5";
    truss->m_strTopBeamName = L"Top";
    truss->m_strBottomBeamName = L"Bottom";
    truss->m_topBeams.append(Member());
    truss->m_bottomBeams.append(Member());
    return truss;
}
} // namespace

// The elbow and structural rules in one table. A level elbow (X flat, Y upright or round) spans A about its
// origin; a tilted elbow whose second end lies level spans C about that end; a structural beam measures the
// faces of its extrusion's box and a truss the top of its top chord and the bottom of its bottom chord, at
// both ends. Sloped placements rise 30 degrees along X, so a point x along rises x / 2.
TEST_F(PartElevationsTest, ElbowAndStructuralRules)
{
    const double c30 = std::cos(M_PI / 6.0);
    const AcGeMatrix3d up100 = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100));
    const AcGeMatrix3d sloped = up100 * AcGeMatrix3d::rotation(-M_PI / 6.0, AcGeVector3d::kYAxis);
    const AcGeMatrix3d upright = up100 * AcGeMatrix3d::rotation(M_PI / 6.0, AcGeVector3d::kZAxis) *
                                 AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis);
    // Size C and a second end facing out, its up vector world Y (level).
    const auto tiltedElbow = [](const wchar_t* out)
    {
        return [out](TKVREntity& part)
        {
            Add(part, L"C", L"12");
            AddConnector(part, L"2", L"Rectangular", L"10 0 0", out, L"0 1 0");
        };
    };
    const struct
    {
        const char* name;
        const wchar_t* library;
        const wchar_t* partName;
        int units;
        AcGeMatrix3d placement;
        std::function<void(TKVREntity&)> build;
        Faces expected;
    } cases[] = {
        {"level elbow, width upright",
         L"Rectangular",
         L"Radius Elbow",
         TKVRDrawingSettings::kInches,
         upright,
         [](TKVREntity& part) { Add(part, L"A", L"20"); },
         {110, 90, 110, 90}},
        {"level round elbow lying flat",
         L"Round",
         L"Adjustable Elbow",
         TKVRDrawingSettings::kInches,
         up100 * AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis),
         [](TKVREntity& part) { Add(part, L"A", L"10"); },
         {105, 95, 105, 95}},
        {"level elbow of a metric part",
         L"Rectangular",
         L"Radius Elbow",
         TKVRDrawingSettings::kMillimetres,
         AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2540)) *
             AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis),
         [](TKVREntity& part) { Add(part, L"A", L"254"); },
         {105, 95, 105, 95}},
        {"tilted elbow, level end",
         L"Rectangular",
         L"Radius Elbow",
         TKVRDrawingSettings::kInches,
         sloped,
         // Carried by the slope onto world X: level.
         tiltedElbow(L"0.8660254037844386 0 -0.5"),
         {111, 99, 111, 99}},
        {"tilted elbow, sloping end",
         L"Rectangular",
         L"Radius Elbow",
         TKVRDrawingSettings::kInches,
         sloped,
         tiltedElbow(L"1 0 0"),
         {0, 0, 0, 0}},
        {"structural beam",
         L"Structural",
         L"Beam",
         TKVRDrawingSettings::kInches,
         sloped,
         [](TKVREntity& part)
         {
             GeomExtrusion* beam = Member(L"40");
             beam->m_strProfile = L"0 -2 -3,0 2 -3,0 2 3,0 -2 3,0 -2 -3";
             part.AddGeometry(beam);
         },
         {100 + 3 * c30, 100 - 3 * c30, 120 + 3 * c30, 120 - 3 * c30}},
        {"level truss",
         L"Structural",
         L"Truss",
         TKVRDrawingSettings::kInches,
         up100,
         [](TKVREntity& part) { part.AddGeometry(Truss()); },
         {100, 90, 100, 90}},
        {"sloped truss",
         L"Structural",
         L"Truss",
         TKVRDrawingSettings::kInches,
         sloped,
         [](TKVREntity& part) { part.AddGeometry(Truss()); },
         {100, 102.5 - 10 * c30, 150, 147.5 - 10 * c30}},
    };
    for (const auto& c : cases)
    {
        PartPtr part = NewPart();
        part->m_strLibrary = c.library;
        part->m_strPart = c.partName;
        part->m_eUnitSystem = c.units;
        c.build(*part);
        part->SetRawXform(c.placement, false);
        const Faces f = FacesOf(*part);
        EXPECT_NEAR(f.startTop, c.expected.startTop, 1e-9) << c.name;
        EXPECT_NEAR(f.startBottom, c.expected.startBottom, 1e-9) << c.name;
        EXPECT_NEAR(f.endTop, c.expected.endTop, 1e-9) << c.name;
        EXPECT_NEAR(f.endBottom, c.expected.endBottom, 1e-9) << c.name;
    }
}

// A part of the other unit system measures its sizes in the drawing's units: an inch round part of 10 inches
// at 100 inches lies between 2667 and 2413 mm in a metric drawing, a metric one of 254 mm at 2540 mm between
// 105 and 95 inches in an inch drawing.
TEST_F(PartElevationsTest, SizesAreTakenIntoTheDrawingsUnits)
{
    const struct
    {
        TKVRDrawingSettings::UnitSystem drawing;
        int part;
        const wchar_t* size;
        double height;
        double top, bottom;
    } cases[] = {
        {TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kInches, L"10", 100.0, 2667.0, 2413.0},
        {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres, L"254", 2540.0, 105.0, 95.0},
    };
    for (const auto& c : cases)
    {
        PartPtr part = RoundInOtherUnits(c.drawing, c.part, c.size, c.height);
        const Faces f = FacesOf(*part);
        EXPECT_NEAR(f.startTop, c.top, kTolerance) << int(c.drawing);
        EXPECT_NEAR(f.endBottom, c.bottom, kTolerance) << int(c.drawing);
    }
}

// Every elevation rule answers a part of either unit system in a drawing of either by its true sizes: the
// same part written in millimetres, or drawn in a metric drawing, answers the inch part's elevations in the
// drawing's units. The grille's face, the level, tilted and vertical elbows, the pipe's ends, the flat oval
// lying flat and upright, and the structural beam and truss, placed level, sloped 30 degrees along X or
// turned upright.
TEST_F(PartElevationsTest, EveryRuleAnswersTheSameInEveryUnitPairing)
{
    const auto number = [](double value) { return std::to_wstring(value); };
    // A 2 x 2 member (k times larger) swept along X by the length text.
    const auto member = [&](double k, const std::wstring& length)
    {
        auto* extrusion = new GeomExtrusion();
        extrusion->m_strProfile.Format(L"0 %s %s,0 %s %s,0 %s %s,0 %s %s,0 %s %s", number(-k).c_str(),
                                       number(-k).c_str(), number(k).c_str(), number(-k).c_str(),
                                       number(k).c_str(), number(k).c_str(), number(-k).c_str(),
                                       number(k).c_str(), number(-k).c_str(), number(-k).c_str());
        extrusion->m_strLength = length.c_str();
        return extrusion;
    };
    const auto sizes = [&](std::initializer_list<std::pair<const wchar_t*, double>> values)
    {
        return
            [&, values = std::vector<std::pair<const wchar_t*, double>>(values)](TKVREntity& part, double k)
        {
            for (const auto& [name, value] : values)
                Add(part, name, number(value * k).c_str());
        };
    };
    const AcGeMatrix3d level = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100));
    const AcGeMatrix3d sloped = level * AcGeMatrix3d::rotation(-M_PI / 6.0, AcGeVector3d::kYAxis);
    const AcGeMatrix3d upright = level * AcGeMatrix3d::rotation(M_PI / 6.0, AcGeVector3d::kZAxis) *
                                 AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis);
    const struct
    {
        const char* name;
        const wchar_t* library;
        const wchar_t* partName;
        AcGeMatrix3d placement; // in inches
        std::function<void(TKVREntity&, double)> build;
    } rules[] = {
        {"grille", L"GRD", L"Supply Grille", upright, sizes({{L"A", 24}, {L"B", 12}, {L"Y", 2}, {L"Z", 1}})},
        {"level elbow", L"Rectangular", L"Radius Elbow", upright, sizes({{L"A", 20}})},
        {"tilted elbow", L"Rectangular", L"Radius Elbow", sloped,
         [&](TKVREntity& part, double k)
         {
             Add(part, L"C", number(12 * k).c_str());
             AddConnector(part, L"2", L"Rectangular", (number(10 * k) + L" 0 0").c_str(),
                          L"0.8660254037844386 0 -0.5", L"0 1 0");
         }},
        {"vertical radius elbow", L"Round", L"Radius Elbow",
         level * AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis), sizes({{L"A", 10}})},
        {"pipe", L"Piping", L"Full", sloped,
         sizes({{L"Connector Diameter 1", 0},
                {L"Connector Diameter 2", 4},
                {L"Outside Diameter 1", 6},
                {L"Outside Diameter 2", 8},
                {L"Length", 20}})},
        {"flat oval lying flat", L"Flat Oval", L"Full", sloped,
         sizes({{L"A", 30}, {L"B", 10}, {L"Length", 40}})},
        {"flat oval upright", L"Flat Oval", L"Full", upright,
         sizes({{L"A", 30}, {L"B", 10}, {L"Length", 40}})},
        {"structural beam", L"Structural", L"Beam", sloped,
         [&](TKVREntity& part, double k) { part.AddGeometry(member(k, number(40 * k))); }},
        {"truss", L"Structural", L"Truss", sloped,
         [&](TKVREntity& part, double k)
         {
             auto* truss = new GeomTruss();
             truss->m_strLength = number(100 * k).c_str();
             truss->m_strHeight = number(10 * k).c_str();
             truss->m_strDisplacement = number(5 * k).c_str();
             truss->m_strTopBeamName = L"Top";
             truss->m_strBottomBeamName = L"Bottom";
             truss->m_topBeams.append(member(k, L"[L]"));
             truss->m_bottomBeams.append(member(k, L"[L]"));
             part.AddGeometry(truss);
         }},
    };
    for (const auto& rule : rules)
    {
        Faces inches;
        double inchTop = 0.0, inchBottom = 0.0;
        for (const UnitPairing& pairing : kUnitPairings)
        {
            Settings().m_eUnitSystem = pairing.drawingUnits;
            const double k = PerInch(pairing.partUnits);
            const double d = PerInch(pairing.drawingUnits);
            PartPtr part = NewPart();
            part->m_eUnitSystem = pairing.partUnits;
            part->m_strLibrary = rule.library;
            part->m_strPart = rule.partName;
            if (std::wstring(rule.library) == L"Piping")
            {
                part->m_strLogicalLibrary = rule.library;
                part->m_strLogicalPart = rule.partName;
            }
            rule.build(*part, k);
            AcGeMatrix3d placement = rule.placement;
            for (int row = 0; row < 3; ++row)
                placement.entry[row][3] *= d;
            part->SetRawXform(
                TKVRDrawingSettings::ConvertFromDrawingToObject(
                    pairing.drawingUnits, TKVRDrawingSettings::UnitSystem(pairing.partUnits), placement),
                false);
            const Faces f = FacesOf(*part);
            double top = 0.0, bottom = 0.0;
            part->GetElevations(top, bottom, false);
            if (&pairing == &kUnitPairings[0])
            {
                // The inch part in the inch drawing: a section of some height, for the others to agree with.
                ASSERT_GT(f.startTop - f.startBottom, 1.0) << rule.name;
                inches = f;
                inchTop = top;
                inchBottom = bottom;
                continue;
            }
            const double tolerance = 1e-9 * d * 100.0;
            EXPECT_NEAR(top, inchTop * d, tolerance) << rule.name << ", " << pairing.name;
            EXPECT_NEAR(bottom, inchBottom * d, tolerance) << rule.name << ", " << pairing.name;
            EXPECT_NEAR(f.startTop, inches.startTop * d, tolerance) << rule.name << ", " << pairing.name;
            EXPECT_NEAR(f.startBottom, inches.startBottom * d, tolerance)
                << rule.name << ", " << pairing.name;
            EXPECT_NEAR(f.endTop, inches.endTop * d, tolerance) << rule.name << ", " << pairing.name;
            EXPECT_NEAR(f.endBottom, inches.endBottom * d, tolerance) << rule.name << ", " << pairing.name;
        }
    }
}

// The part's symbol table writes its elevations in the part's units: an inch round part of 10 inches at 100
// inches in a metric drawing and a metric one of 254 mm at 2540 mm in an inch drawing both span 105 to 95
// inches; over an area at 10 inches (the drawing's record, in its units) and widened by a wrap of an inch
// (the part's own thickness, in the part's units), TE, CE and BE are 96, 90 and 84 inches (2438.4, 2286 and
// 2133.6 mm).
TEST_F(PartElevationsTest, ElevationSymbolsAreInThePartsUnits)
{
    const struct
    {
        TKVRDrawingSettings::UnitSystem drawing;
        int part;
        const wchar_t* size;
        const wchar_t* wrap;
        double height;
        double area;
        double perInch; // part units per inch
        const wchar_t* topText;
    } cases[] = {
        {TKVRDrawingSettings::kMillimetres, TKVRDrawingSettings::kInches, L"10", L"1", 100.0, 254.0, 1.0,
         L"96.000"},
        {TKVRDrawingSettings::kInches, TKVRDrawingSettings::kMillimetres, L"254", L"25.4", 2540.0, 10.0, 25.4,
         L"2438"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.drawing));
        Settings().m_bWrapInPartElevations = true;
        Settings().GetAreaDetails(L"Level 1", true)->m_dElevation = c.area;
        PartPtr part = RoundInOtherUnits(c.drawing, c.part, c.size, c.height);
        Add(*part, L"Wrap Thickness", c.wrap);
        Add(*part, L"Wrap", L"Liner");
        ASSERT_TRUE(part->AddParameter(L"Area", L"AR", L"Level 1", Parameter::kAreaReference, L"", L"", false,
                                       false, false, false, L""));
        const SymbolMap& map = part->GetParameterValueMap(true);
        const auto value = [&](const wchar_t* name)
        {
            const Symbol* symbol = map.Find(name);
            return symbol == nullptr ? -999.0 : symbol->Value();
        };
        EXPECT_NEAR(value(L"TE"), 96.0 * c.perInch, kTolerance);
        EXPECT_NEAR(value(L"CE"), 90.0 * c.perInch, kTolerance);
        EXPECT_NEAR(value(L"BE"), 84.0 * c.perInch, kTolerance);
        ASSERT_NE(map.Find(L"TE"), nullptr);
        EXPECT_EQ(map.Find(L"TE")->ValueString(), c.topText);
    }
}

// An air-device face spans its A x B about (Y, Z) in the part's frame; the centre follows the start connector
// when it points up, except for a tap.
TEST_F(PartElevationsTest, GrilleFaceAndCentreOnTheStartConnector)
{
    PartPtr grille = NewPart();
    grille->m_strLibrary = L"GRD";
    grille->m_strPart = L"Supply Grille";
    Add(*grille, L"A", L"24");
    Add(*grille, L"B", L"12");
    Add(*grille, L"Z", L"2");
    grille->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100)), false);
    AddConnector(*grille, L"1", L"Rectangular", L"0 0 -3", L"-1 0 0");
    double top = 0, bottom = 0, centre = 0;
    grille->GetElevations(top, bottom, centre, true);
    EXPECT_DOUBLE_EQ(top, 108.0);
    EXPECT_DOUBLE_EQ(bottom, 96.0);
    EXPECT_DOUBLE_EQ(centre, 97.0);

    PartPtr tap = NewPart();
    tap->m_strLibrary = L"GRD";
    tap->m_strPart = L"Register";
    Add(*tap, L"A", L"24");
    Add(*tap, L"B", L"12");
    AddConnector(*tap, L"1", L"RoundTap", L"0 0 -3", L"-1 0 0");
    tap->GetElevations(top, bottom, centre, true);
    EXPECT_DOUBLE_EQ(centre, 0.0);

    // Without its sizes the face has no extent.
    PartPtr bare = NewPart();
    bare->m_strLibrary = L"GRD";
    bare->m_strPart = L"Wire Mesh Screen";
    Add(*bare, L"A", L"24");
    bare->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100)), false);
    bare->GetElevations(top, bottom, true);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);
}

// The largest of A, B, C and D names the connector pair and which of its sizes is long; a part without A
// only has its length.
TEST_F(PartElevationsTest, LongAndShortDimensions)
{
    const struct
    {
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> parameters;
        double longSize, shortSize;
        int index;
        bool first;
        double length;
    } cases[] = {
        {{{L"Length", L"30"}, {L"B", L"5"}}, 0, 0, -1, true, 30},
        {{{L"A", L"8"}, {L"B", L"8"}, {L"C", L"8"}, {L"D", L"8"}}, 8, 8, 0, true, 0},
        {{{L"A", L"8"}, {L"Length ITR", L"12"}, {L"Length", L"30"}}, 8, 8, 0, true, 12},
        {{{L"A", L"6"}, {L"B", L"10"}, {L"C", L"4"}}, 10, 6, 0, false, 0},
        {{{L"A", L"6"}, {L"B", L"3"}, {L"C", L"12"}}, 12, 3, 1, true, 0},
        {{{L"A", L"6"}, {L"C", L"9"}, {L"D", L"14"}}, 14, 9, 1, false, 0},
    };
    for (const auto& c : cases)
    {
        PartPtr part = NewPart();
        for (const auto& [name, value] : c.parameters)
            Add(*part, name, value);
        double longSize = -1, shortSize = -1, length = -1;
        int index = 7;
        bool first = false;
        part->GetLongAndShortDimensions(longSize, shortSize, index, first, length);
        EXPECT_EQ(longSize, c.longSize);
        EXPECT_EQ(shortSize, c.shortSize);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(length, c.length);
    }
}

// The two connectors' lines meet at the bend's vertex: an elbow of radius 10 has it 10 from each end;
// straight ends have none.
TEST_F(PartElevationsTest, BendVertexDistances)
{
    PartPtr elbow = NewPart();
    Add(*elbow, L"R", L"10", L"R");
    AddConnector(*elbow, L"1", L"Round", L"0 0 0", L"-1 0 0");
    AddConnector(*elbow, L"2", L"Round", L"[R] [R] 0", L"0 1 0");
    double first = -1, second = -1;
    elbow->GetVertexOffsetDistancesForCurve(first, second);
    EXPECT_NEAR(first, 10.0, kTolerance);
    EXPECT_NEAR(second, 10.0, kTolerance);

    PartPtr straight = NewPart();
    AddConnector(*straight, L"1", L"Round", L"0 0 0", L"-1 0 0");
    AddConnector(*straight, L"2", L"Round", L"20 0 0", L"1 0 0");
    straight->GetVertexOffsetDistancesForCurve(first, second);
    EXPECT_EQ(first, 0.0);
    EXPECT_EQ(second, 0.0);
}

// Only the product knows the catalogue details: without it the outputs stay as they were; with it they are
// asked in the drawing's unit system.
TEST_F(PartElevationsTest, CatalogueDetailsComeFromTheProduct)
{
    Settings().m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    PartPtr part = NewPart();
    AcString name(L"kept");
    double value = -1.0;
    CStringArray first, second, third, fourth, fifth, sixth, seventh;
    AcArray<int> numbers;
    part->GetFlexDuctDetails(name, value);
    part->GetTieRodDetails(first, second, numbers, third, fourth);
    EXPECT_EQ(name, AcString(L"kept"));
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(first.GetSize(), 0);

    ScriptedCallbackARX product;
    part->GetFlexDuctDetails(name, value);
    part->GetTieRodDetails(first, second, numbers, third, fourth);
    part->GetReinforcementDetails(first, second, numbers, third, fourth);
    part->GetTurningVaneDetails(first, numbers, second, third, fourth, fifth, sixth);
    TKVREntity::AutoAnnotate(AcDbObjectId::kNull);
    EXPECT_EQ(name, AcString(L"flex"));
    EXPECT_EQ(value, 1.0); // the drawing's unit system
    EXPECT_EQ(first.GetSize(), 3);
    EXPECT_EQ(product.Calls("AutoAnnotatePart"), 1);
}

TEST(PartListingUnits, TextsOfLengthsAndWeights)
{
    EXPECT_EQ(TKVREntity::LengthUnitText(2.0, 0, 1), L"51");
    EXPECT_EQ(TKVREntity::LengthUnitText(50.8, 1, 0), L"2.000");
    EXPECT_EQ(TKVREntity::LengthUnitText(3.25, 0, 0), L"3.250");
    EXPECT_EQ(TKVREntity::LengthUnitText(3.25, 0, 2), L"");
    EXPECT_EQ(TKVREntity::WeightUnitText(10.0, 0, 1), L"4.536");
    EXPECT_EQ(TKVREntity::WeightPerLengthUnitText(1.0, 0, 1), L"1.488");
    EXPECT_EQ(TKVREntity::WeightPerLengthUnitText(1.488163944, 1, 0), L"1.000");
}

// The elevation symbols come from the part's face elevations less its area's elevation; while the product
// places a pipe run the faces count as 0; the drawing's wrap switch widens them by the wrap.
TEST_F(PartElevationsTest, ElevationSymbolsOfThePartsTable)
{
    TKVRDrawingSettings& settings = Settings();
    settings.GetAreaDetails(L"Level 1", true)->m_dElevation = 20.0;
    PartPtr part = NewPart();
    part->m_strLibrary = L"Round";
    part->m_strPart = L"Full";
    Add(*part, L"A", L"10");
    Add(*part, L"Length", L"50");
    ASSERT_TRUE(part->AddParameter(L"Area", L"AR", L"Level 1", Parameter::kAreaReference, L"", L"", false,
                                   false, false, false, L""));
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100)), false);
    const auto symbol = [&](const wchar_t* name)
    {
        const SymbolMap& map = part->GetParameterValueMap(true);
        Symbol value;
        return map.Lookup(name, value) ? value.m_dValue : -999.0;
    };
    EXPECT_DOUBLE_EQ(symbol(L"TE"), 85.0);
    EXPECT_DOUBLE_EQ(symbol(L"CE"), 80.0);
    EXPECT_DOUBLE_EQ(symbol(L"BE2"), 75.0);

    settings.m_bWrapInPartElevations = true;
    Add(*part, L"Wrap Thickness", L"2");
    Add(*part, L"Wrap", L"Liner");
    EXPECT_DOUBLE_EQ(symbol(L"TE"), 87.0);
    EXPECT_DOUBLE_EQ(symbol(L"BE"), 73.0);
    // Without a thickness of its own, the insulation record whose name (not identifier) "Wrap" holds.
    ASSERT_TRUE(part->RemoveParameterNamed(L"Wrap Thickness"));
    InsulationDetails* record = settings.GetInsulationDetails(L"I9", true);
    record->m_strName = L"Liner";
    record->m_dThickness = 3.0;
    settings.GetInsulationDetails(L"Liner", true)->m_dThickness = 8.0;
    EXPECT_DOUBLE_EQ(symbol(L"TE"), 88.0);

    ScriptedCallbackARX product;
    product.m_strActiveCommand = L"TKVRPLACEPIPERUN";
    EXPECT_DOUBLE_EQ(symbol(L"TE"), 3.0 - 20.0);
}
