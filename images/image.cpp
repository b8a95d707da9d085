// The loaders that bind an Image to a plain or a packed image resource.
#include "images/image.h"

#include "images/plain_format.h"
#include "images/unpack.h"

BYTE UnpackBuffer[UnpackBufferSize];

namespace {

const WCHAR ImageResourceType[] = L"DBB";

// Points `image` at a plain image already known to be whole.
void Bind(Image& image, const BYTE* plain) {
  image.width = static_cast<std::int32_t>(ReadLittle32(plain));
  image.height = static_cast<std::int32_t>(ReadLittle32(plain + 4));
  image.pixels = plain + PlainHeaderSize;
}

void MakeEmpty(Image& image) { image = {0, 0, nullptr}; }

// The bytes and length of image resource `id`; null when it does not exist.
const BYTE* FindImageResource(HINSTANCE instance, WORD id, DWORD& length) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), ImageResourceType);
  length = SizeofResource(instance, found);
  return reinterpret_cast<const BYTE*>(LoadResource(instance, found));
}

}  // namespace

int LoadPlainImage(HINSTANCE instance, WORD id, Image& image) {
  DWORD length = 0;
  const BYTE* plain = FindImageResource(instance, id, length);
  if (plain != nullptr && IsPlainImage(plain, length)) {
    Bind(image, plain);
  } else {
    MakeEmpty(image);
  }
  return 1;
}

int LoadPackedImage(HINSTANCE instance, WORD id, Image& image) {
  DWORD length = 0;
  const BYTE* packed = FindImageResource(instance, id, length);
  if (packed != nullptr && UnpackImage(packed, length, UnpackBuffer, sizeof UnpackBuffer) != 0) {
    Bind(image, UnpackBuffer);
  } else {
    MakeEmpty(image);
  }
  return 1;
}
