#pragma once
// The argument rules the co-op match's calls share, and the checks a rule cannot express: a new object's view
// id must come from the sender's own block and name nothing yet; an enemy is named by a view that carries one.
#include "platform/net/CallRule.h"

#include <set>
#include <string>
#include <utility>

namespace engine {
class GameObject;
}
class CoopEnemy;
class EnemyController;

namespace coop_calls {

// Positions of the field and a little around it.
inline constexpr float kFieldLimit = 50.f;
engine::net::ArgSpec FieldPosition();
engine::net::ArgSpec Total();
engine::net::ArgSpec Level(int last);

// Logs a refused call once per method and sender.
class Refusals {
  public:
    void Refuse(const std::string& where, const std::string& method, int sender, const std::string& why);

  private:
    std::set<std::pair<std::string, int>> logged_;
};

// True when VIEWID may name a new object sent by SENDER; otherwise logged through R.
bool FreshViewOf(int viewId, int sender, Refusals& r, const std::string& where, const std::string& method);

// The object and co-op enemy named by a view id on this client (nullptr where there is none).
engine::GameObject* ObjectOfView(int viewId);
CoopEnemy* EnemyOfView(int viewId);
// The view id of the object or its parents, 0 without one.
int ViewIdOf(engine::GameObject* go);
// A live enemy that this client made for itself (a split half): no view can name it, so each client's towers and
// their shots strike their own. Null for anything else.
EnemyController* LocalEnemy(engine::GameObject* go);

} // namespace coop_calls
