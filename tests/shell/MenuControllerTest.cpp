// The starter pet of the title menu.
#include "support/ShellFixture.h"

#include "shell/MenuController.h"

#include <vector>

namespace {

// Runs the starter-pet grant over a table of saved states and compares both the level array and
// the equipped pet afterwards, so a case also fails if the grant touches something it should leave
// alone.
struct PetCase {
    const char* name;
    std::vector<int> levelPet;
    int idPet;
    std::vector<int> levelPetAfter;
    int idPetAfter;
};

class MenuControllerTest : public shell_testing::ShellFixture {};

TEST_F(MenuControllerTest, GrantsPetTwoToAPlayerWhoDoesNotOwnIt) {
    // A level of zero or below counts as not owned, so -4 becomes 1, while an owned level 3 stays.
    // Short arrays are padded to four entries.
    const PetCase cases[] = {
        {"new game", {0, 0, 0, 0}, 2, {0, 0, 1, 0}, 2},
        {"pet 2 owned, pet 0 equipped", {1, 0, 3, 0}, 0, {1, 0, 3, 0}, 0},
        {"pet 2 at a broken negative level", {0, 1, -4, 0}, 1, {0, 1, 1, 0}, 2},
        {"no pet equipped, pet 2 missing", {0, 0, 0, 1}, -1, {0, 0, 1, 1}, 2},
        {"short array after a bad save", {5}, 0, {5, 0, 1, 0}, 2},
        {"empty array", {}, 3, {0, 0, 1, 0}, 2},
    };
    for (const PetCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::levelPet = c.levelPet;
        GameManager::idPet = c.idPet;
        MenuController::GrantStarterPet();
        EXPECT_EQ(GameManager::levelPet, c.levelPetAfter);
        EXPECT_EQ(GameManager::idPet, c.idPetAfter);
    }
}

} // namespace
