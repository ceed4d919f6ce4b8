# Texture images (PNG, and the JPEG the same decoder takes) as a texture loads them; no GL
# context, no resource files.
oto_add_fuzzer(texture_png_fuzz
  support/NoGpu.cpp
  support/NoResourceFiles.cpp
  "${OTO_FUZZ_ROOT}/engine/render/Texture2D.cpp"
  "${OTO_FUZZ_ROOT}/engine/render/Texture.cpp"
  "${OTO_FUZZ_ROOT}/engine/render/ImageIO.cpp"
  "${OTO_FUZZ_ROOT}/engine/math/Math3D.cpp"
  "${OTO_FUZZ_ROOT}/engine/core/Debug.cpp")
target_link_libraries(texture_png_fuzz PRIVATE GLESv2)
