/*
 * Checks the weapon catalogue from three sides: the data the game ships, the parser that turns
 * JSON text into entries, and the lookups by name, id and level. Tests on the fixture read the
 * catalogue through Instance(), either as shipped or after registering a hand-built holder under
 * the same resource path. The parser test skips that route, hands text straight to Parse and
 * compares the error messages. The test of absent and refused files builds its own device on a
 * temporary asset folder, since the state of the file is what it varies.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/fixture.h"
#include "engine/storage/temp_folder.h"
#include "game/foundation/data_manager.h"
#include "game/foundation/weapon_upgrade_data.h"

namespace weapon_upgrade_data_test {

using namespace foundation;

namespace {

class Catalogue : public enginetest::DeviceTest {
protected:
    /// A catalogue of the given entries, as the resource the game loads.
    WeaponUpgradeDataHolder& Use(std::vector<WeaponUpgradeData> entries) {
        // The loader below captures this shared pointer by value, so the entries outlive the call
        // for as long as the registration is kept.
        auto holder = std::make_shared<WeaponUpgradeDataHolder>();
        holder->weaponUpgradeDataList = std::move(entries);
        // Registration has to come before Instance(), which is then expected to hand back this
        // holder and not the shipped one.
        device_.Assets().Register(WeaponUpgradeDataHolder::kResourcePath, [holder] { return holder; });
        return WeaponUpgradeDataHolder::Instance();
    }
    // Fills in just what the lookups compare; the remaining fields keep their defaults. The id is
    // narrowed to a byte, so 256 would turn into 0.
    static WeaponUpgradeData Entry(std::string name, int id, int level,
                                   WeaponCategory category = WeaponCategory::Primary) {
        WeaponUpgradeData d;
        d.name = std::move(name);
        d.weaponId = static_cast<std::uint8_t>(id);
        d.weaponUnlockParameters.fixedLevel = level;
        d.weaponCategory = category;
        return d;
    }
};

/// One valid entry in the file's form.
std::string OneWeapon(const std::string& name, int id) {
    // The name goes in unescaped, so a quote or backslash in it would break the JSON. Optional
    // fields such as reloadSpeed are absent, and the refusal test relies on that to see their
    // defaults.
    return R"({"name": ")" + name + R"(", "weaponId": )" + std::to_string(id) +
           R"(, "weaponCategory": "Secondary",
        "weaponUnlockParameters": {"price": 10, "rentPrice": 1, "fixedLevel": 2},
        "ammoParameters": {"defaultAmmo": 30, "ammoPrice": 5},
        "defaultParameters": {"price": 0, "damage": 100, "range": 40, "fireRate": 300, "clipsize": 10,
                              "minutes": 0, "killTime": 4, "ammoParameters": {"defaultAmmo": 30, "ammoPrice": 5}},
        "weaponUpgradeParameters": []})";
}

// Turns both outcomes into a string so that accepted and refused texts fit one table. Only
// DataError is caught; another exception type would escape and fail the test. The file name passed
// here is just a label for messages, as no file is read.
std::string RefusalOf(const std::string& text, std::vector<std::string_view> required = {}) {
    try {
        WeaponUpgradeDataHolder::Parse(engine::DataNode::FromText(text, "weapons.json"), required);
    } catch (const engine::DataError& e) {
        return e.what();
    }
    return "accepted";
}

}  // namespace

TEST_F(Catalogue, TheShippedFileHoldsEveryWeaponTheGameNames) {
    // The bar limits of the weapon screen, as the progress owner sets them.
    const auto& owner = engine::SceneObject::Create("Owner").AddComponent<DataManager>();
    // The limits are read from a live component, so a changed bar moves these checks along with
    // it.
    const float killTimeBar = owner.killTimeAbsolute, fireRateBar = owner.fireRateAbsolute,
                reloadBar = owner.reloadSpeedAbsolute;
    const WeaponUpgradeDataHolder& catalogue = WeaponUpgradeDataHolder::Instance();
    for (std::string_view name : WeaponUpgradeDataHolder::RequiredWeapons()) {
        EXPECT_NE(catalogue.GetWeaponUpgradeDataOf(name), nullptr) << name;
    }
    // The explicit byte type selects the lookup by id instead of the one by name.
    EXPECT_EQ(catalogue.GetWeaponUpgradeDataOf(std::uint8_t{30})->name, "FragGrenade");
    EXPECT_EQ(catalogue.GetWeaponUpgradeDataOf(std::uint8_t{31})->name, "RemoteC4");

    // A set counts distinct names: two guns sharing a name would count once and miss the expected
    // 28.
    std::set<std::string> shop;
    for (const WeaponUpgradeData& d : catalogue.weaponUpgradeDataList) {
        int level = d.weaponUnlockParameters.fixedLevel;
        EXPECT_TRUE(level >= 1 && level <= 50) << d.name;
        bool gun = d.weaponCategory == WeaponCategory::Primary || d.weaponCategory == WeaponCategory::Secondary;
        if (!gun) continue;
        shop.insert(d.name);
        EXPECT_FALSE(d.weaponUpgradeParameters.empty()) << d.name << " needs an upgrade step";
        // The weapon screen's bars: each stat lies inside its bar, so no weapon shows a bar pinned
        // full or empty, and a step never shows a slower gun.
        float previousRate = 0;
        // Only the stock gun and its last step are compared. Starting from 0, the first pass
        // demands a positive rate and the second a strictly higher one than the stock gun's.
        for (const WeaponUpgradeParameters* p : {&d.defaultParameters, &d.weaponUpgradeParameters.back()}) {
            EXPECT_GT(p->fireRate, previousRate) << d.name;
            EXPECT_LT(p->fireRate, fireRateBar) << d.name;
            EXPECT_TRUE(p->killTime > 0 && p->killTime < killTimeBar) << d.name;
            // Reload speed may equal its bar, while fire rate and kill time must stay strictly
            // below theirs.
            EXPECT_TRUE(p->reloadSpeed > 0 && p->reloadSpeed <= reloadBar) << d.name;
            previousRate = p->fireRate;
        }
        // Prices must rise strictly from above 0, so steps of 200 and 200 would fail at the
        // second.
        int previousPrice = 0;
        for (const WeaponUpgradeParameters& step : d.weaponUpgradeParameters) {
            EXPECT_GT(step.price, previousPrice) << d.name << ": each step costs more";
            EXPECT_GE(step.damage, d.defaultParameters.damage) << d.name;
            EXPECT_GE(step.ammoParameters.defaultAmmo, step.clipsize) << d.name << ": the total holds a clip";
            previousPrice = step.price;
        }
    }
    EXPECT_EQ(shop.size(), 28u);
    for (const char* owned : {"P26", "IWIX95", "Glock19", "MK18"}) {
        EXPECT_EQ(catalogue.GetWeaponUpgradeDataOf(owned)->weaponUnlockParameters.fixedLevel, 1) << owned;
    }
    const WeaponUpgradeParameters& firstMk18Step = catalogue.GetWeaponUpgradeDataOf("MK18")->weaponUpgradeParameters[0];
    EXPECT_LT(firstMk18Step.minutes, 1) << "the first-run tour upgrades it at once";
    EXPECT_LE(firstMk18Step.price, 200) << "with the 200 gold it refunds";

    struct Clip {
        const char* name;
        int most;
    };
    // The limit covers the stock gun and each upgrade: a clip of 6 may not grow to 7 in a later
    // step.
    for (Clip c :
         {Clip{"357Magnum", 6}, Clip{"Special357Magnum", 6}, Clip{"TwinBarrelM79", 2}, Clip{"SpecialTwinBarrel", 2},
          Clip{"RPG7", 1}, Clip{"CompoundBow", 1}, Clip{"Crossbow", 1}, Clip{"RemoteC4", 1}}) {
        const WeaponUpgradeData* d = catalogue.GetWeaponUpgradeDataOf(c.name);
        EXPECT_LE(d->defaultParameters.clipsize, c.most) << c.name;
        for (const WeaponUpgradeParameters& step : d->weaponUpgradeParameters)
            EXPECT_LE(step.clipsize, c.most) << c.name;
    }
}

TEST_F(Catalogue, ABrokenFileIsRefusedNamingTheFileAndField) {
    auto file = [](std::vector<std::string> entries) {
        std::string text = R"({"weapons": [)";
        // The comma is put before each entry but the first, so two entries give A,B with no
        // trailing comma.
        for (std::size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
        return text + "]}";
    };
    std::string missingDamage = OneWeapon("HK45", 25);
    // The 15 characters include the comma and the space after the value, so the text is still
    // valid JSON and the refusal comes from the absent field.
    missingDamage.erase(missingDamage.find(R"("damage": 100, )"), 15);
    std::string badCategory = OneWeapon("HK45", 25);
    badCategory.replace(badCategory.find("Secondary"), 9, "Sidearm");

    struct Case {
        std::string text;
        std::string refusal;
    };
    for (const Case& c : {
             // The first case is the control: it shows the template is accepted, so each later
             // refusal is due to its own change. When two entries clash, the message blames the
             // later one, at index 1 counting from zero.
             Case{file({OneWeapon("HK45", 25)}), "accepted"},
             Case{file({OneWeapon("HK45", 25), OneWeapon("AKM", 25)}),
                  "weapons.json: weapons[1].weaponId: 25 is also the id of HK45"},
             Case{file({OneWeapon("HK45", 25), OneWeapon("HK45", 26)}), "weapons.json: weapons[1].name"},
             Case{file({missingDamage}), "weapons.json: weapons[0].defaultParameters.damage"},
             Case{file({OneWeapon("HK45", 255)}), "weapons.json: weapons[0].weaponId"},
             Case{file({OneWeapon("HK45", 11)}), "weapons.json: weapons[0].weaponId"},
             Case{file({badCategory}), "weapons.json: weapons[0].weaponCategory"},
             Case{R"({"guns": []})", "weapons.json: weapons"},
         }) {
        // Only as many characters as the expected text has are compared, which pins the field's
        // path and leaves the rest of the wording free.
        EXPECT_EQ(RefusalOf(c.text).substr(0, c.refusal.size()), c.refusal) << RefusalOf(c.text);
    }
    EXPECT_EQ(RefusalOf(file({OneWeapon("HK45", 25)}), {"HK45", "Knife"}),
              "weapons.json: weapons: no entry for \"Knife\"");

    auto parsed =
        WeaponUpgradeDataHolder::Parse(engine::DataNode::FromText(file({OneWeapon("HK45", 25)}), "weapons.json"), {});
    const WeaponUpgradeData& hk = parsed->weaponUpgradeDataList.at(0);
    // The template has no ammoToPurchase, reloadSpeed or deathImpactForce, so these come from
    // defaults; the rentPrice of 1 is read from the text.
    EXPECT_EQ(hk.ammoParameters.ammoToPurchase, 1) << "the defaults of optional fields";
    EXPECT_EQ(hk.defaultParameters.reloadSpeed, 1);
    EXPECT_EQ(hk.deathImpactForce, 40);
    EXPECT_EQ(hk.weaponUnlockParameters.rentPrice, 1);
}

TEST(CatalogueFile, AMissingOrRefusedFileLeavesAnEmptyCatalogue) {
    // Null means that no file is written. The cast gives the list a single element type, which a
    // bare nullptr beside string literals would not.
    for (const char* text : {static_cast<const char*>(nullptr), R"({"weapons": [{"name": "P26"}]})", "not json"}) {
        TempFolder assets;
        if (text) Overwrite(assets / WeaponUpgradeDataHolder::kFile, text);
        engine::DeviceOptions options;
        options.assets = assets.Path();
        engine::Device device(options);
        // Declared after the device, the scope ends before it, and the asset folder outlives both.
        engine::DeviceScope scope(device);
        const WeaponUpgradeDataHolder& catalogue = WeaponUpgradeDataHolder::Instance();
        EXPECT_TRUE(catalogue.weaponUpgradeDataList.empty()) << (text ? text : "missing");
        // The second text does name P26, but its entry is incomplete; null here shows that nothing
        // of a refused file is kept.
        EXPECT_EQ(catalogue.GetWeaponUpgradeDataOf("P26"), nullptr);
        EXPECT_EQ(catalogue.GetCategoryOfWeapon(std::uint8_t{1}), WeaponCategory::None);
        EXPECT_TRUE(catalogue.GetWeaponsDownAtLevel(50).empty());
        EXPECT_TRUE(device.Faults().empty());
    }
}

TEST_F(Catalogue, LookupsTakeTheFirstMatch) {
    // The two AKM entries differ in id and category: the name finds 12, while id 13 still reaches
    // the second.
    WeaponUpgradeDataHolder& catalogue = Use({Entry("AKM", 12, 5), Entry("AKM", 13, 5, WeaponCategory::Secondary),
                                              Entry("HK45", 25, 3, WeaponCategory::Secondary), Entry("P26", 1, 1)});
    EXPECT_EQ(catalogue.GetWeaponUpgradeDataOf("AKM")->weaponId, 12);
    EXPECT_EQ(catalogue.GetCategoryOfWeapon("HK45"), WeaponCategory::Secondary);
    EXPECT_EQ(catalogue.GetCategoryOfWeapon(std::uint8_t{13}), WeaponCategory::Secondary);
    EXPECT_EQ(catalogue.GetWeaponUpgradeDataOf("Knife"), nullptr) << "with every id assigned";
    EXPECT_EQ(catalogue.GetWeaponsAtLevel(5), (std::vector<std::string>{"AKM"}));
    // Level 3 takes entries at or below it in list order: HK45 at 3, then P26 at 1, while AKM at 5
    // is left out.
    EXPECT_EQ(catalogue.GetWeaponsDownAtLevel(3), (std::vector<std::string>{"HK45", "P26"}));
    EXPECT_EQ(catalogue.GetWeaponsDownAtLevel(9), (std::vector<std::string>{"AKM", "HK45", "P26"}));
}

TEST_F(Catalogue, AnEntryWithoutAnIdMatchesAnyUnknownName) {
    // Id 255 stands for no id, and an unknown name falls through to such an entry instead of
    // giving null. Parse refuses 255, so here the list is built in code.
    WeaponUpgradeDataHolder& catalogue = Use({Entry("P26", 1, 1), Entry("Unnumbered", 255, 1)});
    EXPECT_EQ(catalogue.GetWeaponUpgradeDataOf("Knife")->name, "Unnumbered");
}

}  // namespace weapon_upgrade_data_test
