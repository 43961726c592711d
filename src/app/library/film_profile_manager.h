#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/library/print_profile_list.h"
#include "app/manager_base.h"
#include "base/profile_record.h"
#include "base/subject.h"
#include "profiles/user.h"

namespace velantor {
struct State;
}
struct StateRecord;

/// The notice that the films were loaded.
struct FilmProfilesState {
  std::vector<velantor::platform::ProfileRecord> films;
};

/// Lists the films and prints of the library and binds an edit to them. Loading, publishing and whatever reads the
/// settings belong to the GUI thread; the lists may be read on any, as copies that a reload leaves alone.
class FilmProfileManager final : public ManagerBase {
 public:
  using FilmList = std::vector<velantor::platform::ProfileRecord>;
  /// The id and the caption of each film.
  using GroupProfiles = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* all_films_group = "All Films";
  static constexpr const char* favorites_group = "Favorites";
  static constexpr const char* unsorted_group = "Unsorted";
  static constexpr std::array<const char*, 10> group_names{
      all_films_group, favorites_group, "Color Negative", "Motion Picture", "Color Positive",
      "Black & White", "Instant",       "Exotic",         "Cross",          unsorted_group};

  FilmProfileManager();

  void init() override;
  void kill() override {}
  int priority() const override { return 1; }
  std::string name() const override { return "Film Profile Manager"; }

  /// Reads both stores anew, executes "ReinitReloadedProfiles" and publishes.
  void load();
  void publish();
  velantor::Observable<FilmProfilesState>& getObservable() { return subject_; }

  /// Never null.
  const velantor::platform::User* user() const { return &user_; }

  bool hasProfiles() const;
  FilmList filmList() const;
  PrintProfileList printList() const;
  GroupProfiles getGroupProfiles(const std::string& group) const;

  // These give an empty text when there is no such profile.
  std::string firstProfileCaption() const;
  std::string defaultPrintProfileCaption() const;
  std::string getCaptionById(const std::string& id) const;
  std::string getIdByCaption(const std::string& caption) const;

  /// The first film stands in for an unknown one; without any films the record is empty.
  velantor::platform::ProfileRecord getProfileById(const std::string& id) const;

  /// Binds the film reference to the film of the record's caption, if there is one.
  void resolveFilmProfile(StateRecord& record) const;
  /// Binds the print reference to the print of the record's caption, if there is one, and sets its flags.
  void resolvePrintProfile(StateRecord& record) const;
  /// Fills an empty film caption from the film reference and replaces an unknown group.
  void updateStateCaptions(StateRecord& record) const;

  /// Enlarges the grain canvas for a large photograph, when the settings allow it.
  void adjustToImageWidth(velantor::State& state, float longerSide) const;

 private:
  struct Library {
    FilmList films;
    FilmList damagedFilms;
    PrintProfileList prints;
  };

  std::shared_ptr<const Library> snapshot() const;

  velantor::platform::User user_;
  velantor::Subject<FilmProfilesState> subject_;
  mutable std::mutex libraryMutex_;
  std::shared_ptr<const Library> library_;
};
