#pragma once

#include "kernels/profile/profile_kernel.h"

namespace velantor {

/// Maps the picture through a stock, between its LUTs for under, normal and over exposure.
class FilmBaseProfileKernel : public ProfileKernel<FilmProfile, "kernel_velantor_film_profile"> {
 public:
  using ProfileKernel::ProfileKernel;

  void setup(CommandEncoder& encoder) override;

 private:
  bool works_on_runs() const override { return true; }

  virtual const states::FilmProfile& stock() const = 0;
  virtual bool compresses() const = 0;

  const states::CLutFile& file() const override { return stock().profile; }
  bool is_complete(const FilmProfile& profile) const override;
};

/// Applies the film.
class FilmProfileKernel final : public FilmBaseProfileKernel {
 public:
  using FilmBaseProfileKernel::FilmBaseProfileKernel;

 private:
  const states::FilmProfile& stock() const override { return state().film; }
  bool compresses() const override { return stock().compression_enabled; }
};

/// Applies the print medium, which is never compressed.
class FilmPrintProfileKernel final : public FilmBaseProfileKernel {
 public:
  using FilmBaseProfileKernel::FilmBaseProfileKernel;

 private:
  const states::FilmProfile& stock() const override { return state().print_options.print_media; }
  bool compresses() const override { return false; }
};

}  // namespace velantor
