#pragma once

#include <cstdint>

#include "state/json_archive.h"
#include "state/state.h"

// The JSON form of the records that stand in documents of their own: a state in a preset, and the stages that have tool
// profiles. Each is there for `cereal::JSONInputArchive` and `cereal::JSONOutputArchive`.
//
// The first object of a type in a document carries the class version, which holds for all its later objects too.

namespace velantor {

template <class Archive>
void serialize(Archive& archive, State& record, std::uint32_t version);

namespace states {

template <class Archive>
void serialize(Archive& archive, Grain& record, std::uint32_t version);
template <class Archive>
void serialize(Archive& archive, Halation& record, std::uint32_t version);
template <class Archive>
void serialize(Archive& archive, Bloom& record, std::uint32_t version);
template <class Archive>
void serialize(Archive& archive, FilmDamage& record, std::uint32_t version);

}  // namespace states
}  // namespace velantor

CEREAL_CLASS_VERSION(velantor::State, 7)
CEREAL_CLASS_VERSION(velantor::states::Grain, 5)
CEREAL_CLASS_VERSION(velantor::states::Halation, 3)
CEREAL_CLASS_VERSION(velantor::states::Bloom, 2)
CEREAL_CLASS_VERSION(velantor::states::FilmDamage, 3)
