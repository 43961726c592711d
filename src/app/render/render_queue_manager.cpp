/*
 * Completes the record that callers change in place with its film and print, and sends subscribers
 * a copy on each commit.
 */
#include "app/render/render_queue_manager.h"

#include "app/integrity_manager.h"
#include "app/library/default_state.h"
#include "app/library/film_profile_manager.h"
#include "app/logger.h"
#include "app/manager_registry.h"

void RenderQueueManager::init() {
  filmProfiles_ = getManager<FilmProfileManager>();
  integrity_ = getManager<IntegrityManager>();
  logInfo(velantor::log_category_renmgr, "Render Queue reset");
  record_ = makeDefaultStateRecord();
}

void RenderQueueManager::commit() {
  if (integrity_->readyOrResolve()) {
    filmProfiles_->resolveFilmProfile(record_);
    filmProfiles_->resolvePrintProfile(record_);
    // Set on each commit, so a space that a caller put into the record is overwritten before
    // subscribers see it.
    record_.state.input.space = velantor::StreamSpace::by_pass();
    filmProfiles_->updateStateCaptions(record_);
    // A copy, because a subscriber may change the record before the next one is served.
    subject_.publish(StateRecord(record_));
  }
  record_.clearFlags();
}
