/*
 * Creates OpenCL images from a texture description and moves pixels between them, host memory and
 * other device objects. Make is the entry point: it allocates the image, fills it from host data
 * or from a device object, and turns failures into texture::memory_exception. Reads and copies out
 * of a finished texture return an Error instead of throwing. The holder borrows its command queue,
 * which must outlive it.
 */
#include <array>
#include <stdexcept>

#include "gpu/opencl/allocation.h"
#include "gpu/texture.h"

namespace velantor {
namespace {

using Triple = std::array<std::size_t, 3>;

constexpr Triple origin{};

// OpenCL wants 1 and not 0 for the axes an image does not have, so a 2D description needs a depth
// of 1 here.
Triple region(const TextureDesc& desc) { return {desc.width, desc.height, desc.depth}; }

void check_creation(cl_int status) {
  if (status != CL_SUCCESS) throw std::runtime_error("Unable to create texture: " + std::to_string(status));
}

opencl::OwnedMemory create_image(cl_context context, cl_mem_flags flags, const TextureDesc& desc, const void* data) {
  // The tables are indexed by the values of pixel_format and type, so their order must follow
  // those enums: format 0 gives CL_HALF_FLOAT and type 1 a 2D image. A value outside the table
  // makes at() throw std::out_of_range, which Make reports with its general message.
  constexpr std::array<cl_channel_type, 6> component_types{CL_HALF_FLOAT,     CL_FLOAT,          CL_UNSIGNED_INT8,
                                                           CL_UNSIGNED_INT16, CL_UNSIGNED_INT32, CL_UNORM_INT8};
  constexpr std::array<cl_mem_object_type, 3> image_types{CL_MEM_OBJECT_IMAGE1D, CL_MEM_OBJECT_IMAGE2D,
                                                          CL_MEM_OBJECT_IMAGE3D};
  // An empty texture is refused without asking the driver, with the text Unable to create texture:
  // -40.
  if (desc.length() == 0) check_creation(CL_INVALID_IMAGE_SIZE);

  const cl_image_format format{CL_RGBA, component_types.at(static_cast<std::size_t>(desc.pixel_format))};
  const cl_image_desc layout{.image_type = image_types.at(static_cast<std::size_t>(desc.type)),
                             .image_width = desc.width,
                             .image_height = desc.height,
                             .image_depth = desc.depth};
  cl_int status = CL_SUCCESS;
  opencl::OwnedMemory image(clCreateImage(context, flags, &format, &layout, const_cast<void*>(data), &status));
  check_creation(status);
  return image;
}

std::unique_ptr<opencl::Allocation> allocate(const opencl::Context& context, TextureDesc desc, const void* data) {
  // The access bits have OpenCL's own values.
  desc.mem_flags &= TextureDesc::read_write | TextureDesc::write_only | TextureDesc::read_only;
  const cl_mem_flags flags = desc.mem_flags | opencl::placement_flags() | (data ? CL_MEM_COPY_HOST_PTR : 0);
  // The lambda refers to the parameters and to flags, so it must not be called after allocate has
  // returned.
  const auto create = [&] { return create_image(context.context, flags, desc, data); };
  if (data) return std::make_unique<opencl::Allocation>(create());
  return std::make_unique<opencl::Allocation>(
      context.queue, opencl::Allocation::Shape{context.context, flags, desc.length(), desc}, create);
}

}  // namespace

Texture TextureHolder::Make(const void* command_queue, const TextureDesc& desc, const void* data, bool from_object) {
  try {
    // With from_object, data is a device handle and not pixels. The image must then be created
    // without it, or the driver would read the handle's memory as host data; copy_from fills it
    // afterwards.
    Texture texture(new TextureHolder(command_queue, desc, from_object ? nullptr : data));
    if (from_object) texture->copy_from(data);
    return texture;
  } catch (const std::runtime_error& error) {
    diagnostic_log("TextureHolder::Make: %s", error.what());
    // Errors of the driver keep their text, status code included. Other exceptions, such as a
    // failed host allocation, get the fixed text below.
    throw texture::memory_exception(error.what());
  } catch (const std::exception&) {
    diagnostic_log("TextureHolder::Make: unknown error");
    throw texture::memory_exception("Texture GPU memory allocation error");
  }
}

TextureHolder::TextureHolder(const void* command_queue, const TextureDesc& desc, const void* host_data)
    : command_queue_(command_queue),
      desc_(desc),
      allocation_(allocate(opencl::Context(command_queue), desc, host_data)) {}

TextureHolder::~TextureHolder() = default;

void* TextureHolder::get_memory() const { return allocation_->get(); }

void TextureHolder::copy_from(const void* device_object) {
  const cl_command_queue queue = opencl::as_queue(command_queue_);
  const cl_mem object = opencl::as_memory(device_object);
  cl_mem_object_type type = 0;
  check_creation(clGetMemObjectInfo(object, CL_MEM_TYPE, sizeof type, &type, nullptr));

  // The source must be a 2D image of the same format, at least as large as this texture. Images of
  // other kinds end in the throw below.
  if (type == CL_MEM_OBJECT_IMAGE2D) {
    check_creation(clEnqueueCopyImage(queue, object, allocation_->get(), origin.data(), origin.data(),
                                      region(desc_).data(), 0, nullptr, nullptr));
  } else if (type == CL_MEM_OBJECT_BUFFER) {
    // The pixels are taken from the start of the buffer, row after row without padding. As with
    // the image copy, this only enqueues the work, so the source's contents must not be changed
    // until the queue has run it.
    check_creation(clEnqueueCopyBufferToImage(queue, object, allocation_->get(), 0, origin.data(), region(desc_).data(),
                                              0, nullptr, nullptr));
  } else {
    throw std::runtime_error("Unable to copy image from object buffer type " + std::to_string(type));
  }
}

Error TextureHolder::get_contents(void* buffer, std::size_t length) const {
  if (get_length() > length) return Error(ErrorCode::bad_request, "Texture length greater then buffer length");
  // The two zeros for row and slice pitch ask for tightly packed rows, so get_length() bytes are
  // enough. CL_TRUE makes the call wait until they have arrived.
  const cl_int status = clEnqueueReadImage(opencl::as_queue(command_queue_), allocation_->get(), CL_TRUE, origin.data(),
                                           region(desc_).data(), 0, 0, buffer, 0, nullptr, nullptr);
  return status == CL_SUCCESS ? Error() : Error(ErrorCode::io, "Texture could not be read");
}

Error TextureHolder::get_contents(std::vector<float>& buffer) const {
  // The length is in bytes and is rounded up to whole floats: 16 bytes give 4 floats, and 10 would
  // give 3. The pixels are copied unconverted, so two half-float channels share one element.
  buffer.resize((get_length() + sizeof(float) - 1) / sizeof(float));
  return get_contents(buffer.data(), buffer.size() * sizeof(float));
}

Error TextureHolder::copy_to_buffer(void* device_buffer) const {
  if (!device_buffer) return Error(ErrorCode::bad_request, "Target buffer is undefined");
  // The image goes to the start of the buffer, which must have room for all of it. The call does
  // not wait, so success means that the copy was accepted; commands put later into the same
  // in-order queue see its result.
  const cl_int status =
      clEnqueueCopyImageToBuffer(opencl::as_queue(command_queue_), allocation_->get(), opencl::as_memory(device_buffer),
                                 origin.data(), region(desc_).data(), 0, 0, nullptr, nullptr);
  return status == CL_SUCCESS ? Error() : Error(ErrorCode::io, "Texture could not be copied to device");
}

}  // namespace velantor
