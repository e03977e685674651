<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="TutorialShadows" tilewidth="16" tileheight="16" tilecount="16" columns="8">
 <properties>
  <property name="Type" value="Shadow"/>
 </properties>
 <image source="TutorialShadows.png" width="128" height="32"/>
 <tile id="0" type="ShadowN"/>
 <tile id="1" type="ShadowW"/>
 <tile id="2" type="ShadowNW"/>
 <tile id="3" type="ShadowCorner"/>
</tileset>
