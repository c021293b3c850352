// The shot log as the headless run writes it: one CSV row per distance, the truth beside the report, and
// fields that read back as the values the instrument logged.

#include "HostCsv.h"
#include "HostShotLog.h"
#include "InstrumentFixture.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace tps_test;

namespace {

class ShotLogCsvTest : public InstrumentTest {
protected:
    // The rows of the CSV below its header, split into fields.
    static std::vector<std::vector<std::string>> rows(const std::string& csv, std::string& header) {
        std::istringstream in(csv);
        std::getline(in, header);
        std::vector<std::vector<std::string>> out;
        for (std::string line; std::getline(in, line);) {
            std::string error;
            out.push_back(HOST::splitCsvLine(line, error).value_or(std::vector<std::string>{error}));
        }
        return out;
    }
    static double number(const std::string& field) { return HOST::parseNumber(field).value_or(NAN); }
};

TEST_F(ShotLogCsvTest, EveryShotIsOneRowWithItsTruthBesideItsReport) {
    SIM::Scene scene = baseScene(); // ω 30 gon: displayed Hz 100 looks along true azimuth 130
    scene.mesh = wallAt(scene, gon(130.0), 10.0);
    const SIM::Prism p1 = addPrism(scene, "P,1", gon(330.0), gon(98.0), 40.0);
    setScene(scene);
    Probe probe;
    const auto shoot = [&](int edmType, double hzGon, double vGon) {
        useEdmType(edmType);
        probe.positionAndMeasure(gon(hzGon), gon(vGon));
        settle();
    };
    ASSERT_TRUE(driver().fault("distanceOffset", SIM::Place{gon(130.0), gon(100.0), gon(1.0)}, 0.5));
    shoot(TPI::EDM_TYPE_REFLECTORLESS, 100.0, 100.0);
    shoot(TPI::EDM_TYPE_REFLECTORLESS, 300.0, 100.0); // nothing there
    shoot(TPI::EDM_TYPE_PRISM, 300.05, 98.0);

    std::string header;
    const auto r = rows(HOST::shotLogCsv(SIM::Instrument::shots()), header);
    EXPECT_EQ(header, "time_ms,edm_type,azimuth_gon,zenith_gon,target,facet,prism,east,north,height,"
                      "true_distance,hz_gon,v_gon,distance,code,fault");
    ASSERT_EQ(r.size(), 3u);
    for (const auto& row : r) {
        ASSERT_EQ(row.size(), 16u);
    }
    // The wall at the fixed place of the offset.
    EXPECT_EQ(r[0][1], "3");
    EXPECT_NEAR(number(r[0][2]), 130.0, 1e-9);
    EXPECT_NEAR(number(r[0][3]), 100.0, 1e-9);
    EXPECT_EQ(r[0][4], "facet");
    EXPECT_THAT(r[0][5], ::testing::AnyOf("0", "1"));
    EXPECT_EQ(r[0][6], "");
    EXPECT_NEAR(number(r[0][10]), 10.0, 1e-9);
    EXPECT_NEAR(number(r[0][13]) - number(r[0][10]), 0.5, 1e-12);
    EXPECT_NEAR(number(r[0][11]), 100.0, 1e-9);
    EXPECT_EQ(r[0][14], "0");
    EXPECT_EQ(r[0][15], "distanceOffset");
    EXPECT_EQ(number(r[0][0]), static_cast<double>(SIM::Instrument::shots()[0].timeMs));
    // Nothing hit: the truth and the distance stay empty.
    EXPECT_EQ(r[1][4], "nothing");
    EXPECT_EQ(r[1][7], "");
    EXPECT_EQ(r[1][10], "");
    EXPECT_EQ(r[1][13], "");
    EXPECT_EQ(r[1][14], "15");
    EXPECT_EQ(r[1][15], "");
    // The prism, its id quoted for the comma, its centre exactly.
    EXPECT_EQ(r[2][1], "2");
    EXPECT_EQ(r[2][4], "prism");
    EXPECT_EQ(r[2][5], "");
    EXPECT_EQ(r[2][6], "P,1");
    EXPECT_EQ(number(r[2][7]), p1.east);
    EXPECT_EQ(number(r[2][8]), p1.north);
    EXPECT_EQ(number(r[2][9]), p1.height);
    EXPECT_NEAR(number(r[2][13]), 40.0, 1e-9);
}

} // namespace
