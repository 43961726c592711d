#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gpu/kernel.h"

namespace velantor {

/// Runs a chain of kernels and other filters from a source texture into a destination texture.
class Filter {
 public:
  explicit Filter(const void* command_queue, Texture source = {}, Texture destination = {},
                  bool wait_until_completed = default_wait_until_completed, std::string library_path = {});
  virtual ~Filter() = default;

  Filter& add(std::shared_ptr<Kernel> kernel, bool enabled = true, bool emplace = false);
  Filter& add(std::shared_ptr<Filter> filter, bool enabled = true, bool emplace = false);
  /// -1 for a kernel that is not in the chain.
  int get_index(const std::shared_ptr<Kernel>& kernel) const;
  /// False when there is no such step.
  bool set_enable(const std::shared_ptr<Kernel>& kernel, bool enabled);
  bool set_enable(int index, bool enabled);

  /// With `emplace` every step writes the destination and all but the first read it too, so a step that looks at
  /// other pixels than its own has to make a copy. Without it the steps take turns on two work textures.
  virtual void process(bool emplace = false);
  void process(const Texture& source, const Texture& destination, bool emplace = false);
  /// Whether no enabled step changes a pixel.
  bool is_identity() const;

  const Texture& get_source() const { return source_; }
  const Texture& get_destination() const { return destination_; }
  virtual void set_source(const Texture& source) { source_ = source; }
  virtual void set_destination(const Texture& destination) { destination_ = destination; }

  std::string get_name() const;
  const void* get_command_queue() const { return command_queue_; }

 protected:
  void set_name(std::string name) { name_ = std::move(name); }

 private:
  struct Step {
    std::shared_ptr<Kernel> kernel;
    std::shared_ptr<Filter> filter;
    bool enabled;
    bool emplace;

    bool is_identity() const;
    void run(const Texture& source, const Texture& destination) const;
  };

  Texture make_work_texture(const char* role) const;

  const void* command_queue_;
  Texture source_;
  Texture destination_;
  bool wait_until_completed_;
  std::string library_path_;
  std::string name_;
  std::vector<Step> steps_;
};

}  // namespace velantor
