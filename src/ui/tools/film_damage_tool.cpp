/*
 * Builds the film damage panel, with one group of controls for each damage type in the patch
 * repository and a few sliders for the whole effect. The types are read from the repository at run
 * time, so a new one gets its controls without a change here. The controls reach their values
 * through `entryOf`, which looks the type up by id in whatever state it is given. Profiles and the
 * custom mode come from `ProfileTool`.
 */
#include "ui/tools/film_damage_tool.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/constants.h"
#include "base/search.h"
#include "overscan/patch_params_cache.h"
#include "overscan/patch_repo.h"
#include "ui/widgets/slider_text_input.h"

namespace {

using velantor::states::PatchState;

/// The default settings of each type of damage.
std::vector<PatchState> damageTypes() {
  const auto& repository = velantor::patch_repo::instance();
  std::vector<PatchState> types;
  for (const auto id : repository.get_ids()) types.push_back(repository.get(id)->get_state());
  return types;
}

/// The state's entry for the type, which is added with its defaults when a preset has left it out.
PatchState& entryOf(velantor::State& state, const PatchState& type) {
  // Adding an entry can move the others in memory, so do not keep a returned reference across a
  // call for another type.
  auto& entries = state.film_damage.damage_types;
  PatchState* found = velantor::find_by(entries, type.id, &PatchState::id);
  return found ? *found : entries.emplace_back(type);
}

}  // namespace

FilmDamageTool::FilmDamageTool(ToolKind kind)
    : ProfileTool(kind, "Film Damage", velantor::tool_film_damage,
                  {.record = &State::film_damage,
                   .custom = &StateCaptions::damage_custom,
                   .noListMessage = "Damage: No profile repo found:",
                   .noProfileMessage = "Film Damage: No profile found with id",
                   .mode = velantor::ProfileMode::photo}) {}

void FilmDamageTool::addCustomControls() {
  for (const PatchState& type : damageTypes()) {
    const QString name = QString::fromStdString(type.name);
    const auto field = [&]<class T>(T PatchState::*member) -> Field<T> {
      // Copies `type` and `member` into the accessor, because the vector from `damageTypes` is
      // gone once the loop ends while the controls go on using the accessor.
      return [=](State& s) -> T& { return entryOf(s, type).*member; };
    };
    // Labels such as Amount repeat for every type, so the tag tells the controls apart: a type
    // named Dust gets `Dust_enabled`, `Dust_amount` and so on.
    addCheckBox(name + " Enabled", field(&PatchState::enabled))->setProperty("tag", name + "_enabled");
    addSlider("Amount", field(&PatchState::amount))->setProperty("tag", name + "_amount");
    addSlider("Scale", field(&PatchState::scale))->setProperty("tag", name + "_scale");
    addSlider("Size Balance", field(&PatchState::size_balance))->setProperty("tag", name + "_size_balance");
    addSlider("White-Black", field(&PatchState::negative_balance))->setProperty("tag", name + "_negative_balance");
    addSpacer(12);
  }
  addSlider("Total Amount", STATE_FIELD(film_damage.total_amount), defaults().film_damage.total_amount.min);
  addSlider("Global Opacity", STATE_FIELD(film_damage.opacity));
  addSlider("Global Chromaticity", STATE_FIELD(film_damage.chromaticity));
}

void FilmDamageTool::addContents() {
  // The base call gathers the custom controls, so a button added after it is not among them and
  // stays visible while a profile is chosen.
  ProfileTool::addContents();
  auto* refreshButton = new QPushButton("Refresh");
  bodyLayout_->addWidget(refreshButton);
  connect(refreshButton, &QPushButton::clicked, this, &FilmDamageTool::refresh);
  addSpacer(1);
}

void FilmDamageTool::controlsToState() {
  auto& damage = stateRecord().state.film_damage;
  // What a type has no control for returns to its default.
  for (const PatchState& type : damageTypes()) damage.setDamageType(type);
  // Must follow the loop above, which would otherwise overwrite the user's edits with defaults.
  ProfileTool::controlsToState();
  // These two flags have no control and are forced on whenever the controls are written.
  damage.period_jitter = true;
  damage.freeze = true;
}

void FilmDamageTool::resetWithoutProfile() {
  ProfileTool::resetWithoutProfile();
  // `period` has no control either, so it is restored by hand.
  stateRecord().state.film_damage.period = defaults().film_damage.period;
}

void FilmDamageTool::refresh() {
  // Cleared before the value action, so that the edit it sends on does not meet the old cached
  // parameters.
  velantor::impl::patch_params_cache_instance().clear();
  handleValueAction();
}
