/* FreeType's modules in the package's SDL2_ttf: what SDL_ttf needs to draw the game's one TrueType font.
 * The TrueType driver and the SFNT tables it reads; the smooth renderer (anti-aliased text) and the mono one
 * (SDL_ttf's solid text). The font carries its own hinting, so FreeType's auto-hinter would never run on it;
 * no other font format is ever opened. Used in place of FreeType's full list through FT_CONFIG_MODULES_H
 * (app/android/sdl_libraries.cmake); the modules left out are then no longer referenced and the linker drops
 * them. */
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
FT_USE_MODULE(FT_Renderer_Class, ft_raster1_renderer_class)
